// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing canvas over a QImage with the semantics the diagram was laid out
// for: a fill leaves the rectangle's right and bottom edges alone, a line
// leaves the pen at its end point and, drawn with a 1-pixel pen, does not
// paint that end point. QPainter's lines differ in both respects, so the
// canvas rasterises its own lines.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

class Canvas {
public:
    // The canvas draws on *surface (a 32-bit RGB format, as ImageBox
    // surfaces are), which must outlive it (or be replaced
    // with setSurface before the next drawing).
    explicit Canvas(QImage* surface = nullptr) : surface_(surface) {}
    void setSurface(QImage* surface) { surface_ = surface; }

    void setBrushColor(const QColor& c) { brush_ = c.rgb(); }
    // Fills the pixels with left <= x < right and top <= y < bottom. Filling
    // again the rectangle of the last fill, with its colour, on a surface
    // only this canvas drew on since, repaints just what the lines since
    // covered: the diagram is rebuilt from a fill at every Redraw, and its
    // few dozen lines cover a small part of the surface.
    void fillRect(int left, int top, int right, int bottom);

    void setPenWidth(int w);
    void setPenColor(const QColor& c) { pen_ = c.rgb(); }

    void moveTo(int x, int y) { pos_ = QPoint(x, y); }
    // A line from the pen's position to (x, y). A 1-pixel pen paints every
    // point of the Bresenham line but the last; a wider pen stamps a round
    // brush of its width on every point, both ends included. Either way the
    // pen then stands at (x, y).
    void lineTo(int x, int y);
    QPoint penPos() const { return pos_; }

private:
    // The surface's pixels, fetched once per drawing call: scanLine() checks
    // for a shared copy on every call, and the diagram's stripes plot
    // thousands of pixels.
    struct Pixels {
        QRgb* bits;
        qsizetype stride; // in pixels
        int width;
        int height;
    };
    // Also tells whether anything but this canvas wrote on the surface since
    // its last drawing, which ends the record of what the lines covered.
    Pixels pixels();
    // The lines' pixels since the last fill lie within `r`.
    void covered(const QRect& r);
    // Pixels x0..x1 (inclusive) of row y, clipped to the surface.
    void span(const Pixels& px, int y, int x0, int x1) const;
    void stamp(const Pixels& px, int x, int y) const;
    // The three kinds of line lineTo draws, fastest first.
    void levelStripe(const Pixels& px, int fromX, QPoint to);
    void straightHairline(const Pixels& px, QPoint from, QPoint to);
    void anyLine(const Pixels& px, QPoint from, QPoint to, bool wide);

    // The round brush of a wide pen as one run of columns per row, offsets
    // from the point: row lo_ + i runs from left_[i] to right_[i] (empty when
    // left_[i] > right_[i]). A disc is convex, so each of its rows is one run.
    // Made for stampWidth_, when a wide line first needs another width: the
    // diagram switches between its 1- and 5-pixel pens all the time.
    void buildStamp();

    QImage* surface_;
    QRgb brush_ = qRgb(255, 255, 255);
    QRgb pen_ = qRgb(0, 0, 0);
    int penWidth_ = 1;
    int stampWidth_ = 0;
    int lo_ = 0;
    std::vector<int> left_;
    std::vector<int> right_;
    QPoint pos_;

    // The last fill, while only this canvas has drawn on the surface since:
    // the rectangle, its colour, and what the lines since have covered.
    bool filled_ = false;
    const QImage* filledSurface_ = nullptr;
    qint64 keyAfterDrawing_ = 0;
    QRect filledRect_;
    QRgb filledColour_ = 0;
    std::vector<QRect> covered_;
};

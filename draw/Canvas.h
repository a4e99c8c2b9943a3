// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing canvas over a QImage with the semantics the diagram was laid out
// for: a fill leaves the rectangle's right and bottom edges alone, a line
// leaves the pen at its end point and, drawn with a 1-pixel pen, does not
// paint that end point. QPainter's lines differ in both respects, so the
// canvas rasterises its own lines.
//
// Coordinates are logical pixels. On a surface of device pixel ratio r each
// logical pixel starts on a whole device pixel (DevicePixels), a pen w
// pixels wide is round(w * r) device pixels wide wherever its line lies, and
// slanted lines are drawn in device pixels, so they stay as clean as at 1.
#pragma once

#include "DevicePixels.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

class Canvas {
public:
    // The canvas draws on `surface` (a 32-bit RGB format, as ImageBox
    // surfaces are), which must outlive it, through the image itself: each
    // call draws on the surface as it is then, at its size and device pixel
    // ratio, and writing detaches its pixels from any copy, so the drawing
    // never shows through one. The pen and the brush are kept from one call
    // to the next.
    explicit Canvas(QImage& surface) : surface_(surface) {}

    void setBrushColor(const QColor& c) { brush_ = c.rgb(); }
    // Fills the pixels with left <= x < right and top <= y < bottom.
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
    // The surface as one drawing call finds it: its pixels (detached from
    // any copy), the bytes of a row, its size and its device pixel grid.
    // Each call makes its own, so nothing of it outlives a change of the
    // surface.
    struct Target {
        explicit Target(QImage& surface);
        DevicePixels d;
        uchar* bits;
        qsizetype stride;
        int width;
        int height;
    };

    // The device pixels a wide pen covers around a point: a disc round(w * r)
    // device pixels across (for the 5-pixel pen at 1 a 5 x 5 square without
    // its corners, so a level stripe covers exactly the rows y - 2 .. y + 2
    // and stripes 5 rows apart touch without overlapping), centred on the
    // middle of the point's device line. The 1-pixel pen covers a square one
    // line() wide.
    void stamp(const Target& t, QPoint device);
    void square(const Target& t, QPoint device);
    // The device pixels x0..x1 of row y, and y0..y1 of column x
    // (inclusive), in the pen's colour, clipped to the surface.
    void span(const Target& t, int y, int x0, int x1) const;
    void column(const Target& t, int x, int y0, int y1) const;
    void straightHairline(const Target& t, QPoint from, QPoint to);
    void levelStripe(const Target& t, QPoint from, QPoint to);
    // Every device point of the Bresenham line between the ends' device
    // pixels, the end itself only for a wide pen.
    void anyLine(const Target& t, QPoint from, QPoint to, bool wide);

    QImage& surface_;
    QRgb brush_ = qRgb(255, 255, 255);
    QRgb pen_ = qRgb(0, 0, 0);
    int penWidth_ = 1;
    QPoint pos_;
};

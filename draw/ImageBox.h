// SPDX-License-Identifier: GPL-3.0-or-later
// An image control with its own drawing surface: it shows a QImage that code
// draws into and keeps it until the next drawing. The surface has the
// control's size in device pixels (devicePixelRatio() of the screen), so what
// is drawn on it at that ratio reaches the screen pixel for pixel.
#pragma once

#include "Canvas.h"

#include <QImage>
#include <QWidget>

class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    // Makes the drawing surface the size of the control at the screen's
    // device pixel ratio, filled with the window colour, unless it has that
    // size and ratio already.
    void fitSurface();
    // The surface, as a paint shows it. Code that draws on it, through it or
    // through canvas(), calls pictureChanged() when done.
    QImage& picture() { return picture_; }
    const QImage& picture() const { return picture_; }
    // Shows `image`, at its own device pixel ratio. `keyed`, when given, is
    // `image` with its transparent colour keyed out (KeyedPicture), made
    // once by whoever owns the image, which a transparent control shows
    // instead of keying the picture as it paints, until the surface is drawn
    // on.
    void setPicture(const QImage& image, const QImage& keyed = QImage());
    // The surface was drawn on: show it at the next paint.
    void pictureChanged() { update(); }
    // The canvas over the surface. Its pen keeps position, width and colour
    // from one drawing call to the next, as the diagram's arrow outlines
    // need (each continues where the last line ended); call pictureChanged()
    // after drawing.
    Canvas& canvas() { return canvas_; }

    // When transparent, pixels with the colour of the picture's bottom-left
    // pixel let the parent show through.
    void setTransparent(bool on);
    bool isTransparent() const { return transparent_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    // What a transparent control shows, given with the picture, while the
    // surface is as it was given: drawing on it changes its cacheKey().
    QImage keyed_;
    qint64 keyedFor_ = 0;
    Canvas canvas_{picture_};
    bool transparent_ = false;
};

// The picture with every pixel of its bottom-left colour made fully
// transparent, as a transparent control shows it; same device pixel ratio.
QImage KeyedPicture(const QImage& picture);

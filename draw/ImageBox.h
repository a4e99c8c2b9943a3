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

    // The drawing surface, the size of the control at the screen's device
    // pixel ratio, filled with the window colour when first made. Code that
    // draws on it calls pictureChanged() when done.
    QImage& picture();
    const QImage& picture() const { return picture_; }
    // Shows `image`, at its own device pixel ratio.
    void setPicture(const QImage& image);
    // Draws `image` at (0, 0) on the surface, replacing what was there, and
    // repaints. `keyed`, when given, is `image` with its transparent colour
    // keyed out (KeyedPicture), made once by whoever owns the image, so that
    // a transparent control shows it without keying the picture again.
    void drawAt00(const QImage& image, const QImage& keyed = QImage());
    // The surface was drawn on: show it at the next paint.
    void pictureChanged();
    // The canvas over the surface. Its pen keeps position, width and colour
    // from one drawing call to the next, as the diagram's arrow outlines
    // need (each continues where the last line ended); call
    // pictureChanged() after drawing.
    Canvas& canvas() {
        picture();
        return canvas_;
    }

    // When transparent, pixels with the colour of the picture's bottom-left
    // pixel let the parent show through.
    void setTransparent(bool on);
    bool isTransparent() const { return transparent_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    Canvas canvas_{&picture_};
    // The keyed copy drawAt00 was given, while the surface is still the
    // image it came with: any drawing on the surface since changes its
    // cacheKey(). Without one a transparent control keys the surface as it
    // paints.
    QImage keyed_;
    qint64 keyedFor_ = 0;
    bool transparent_ = false;
};

// The picture with every pixel of its bottom-left colour made fully
// transparent, as a transparent control shows it; same device pixel ratio.
QImage KeyedPicture(const QImage& picture);

// SPDX-License-Identifier: GPL-3.0-or-later
// An image control with its own drawing surface: it shows a QImage that code
// draws into and keeps it until the next drawing.
#pragma once

#include <QImage>
#include <QWidget>

class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    // The drawing surface, the size of the control once first used.
    QImage& picture();
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& image);
    // Draws `image` at (0, 0), replacing what was there, and repaints. The
    // very image drawn last (same cacheKey()), drawn again on a surface left
    // untouched since, changes nothing and asks for no repaint: the servo
    // refresh draws every 20 ms, mostly the picture already there.
    void drawAt00(const QImage& image);
    // Tells the control that its surface was drawn on and must be repainted.
    void pictureChanged() {
        shown_ = QImage();
        update();
    }

    // When transparent, pixels with the colour of the picture's bottom-left
    // pixel let the parent show through.
    void setTransparent(bool on);
    bool isTransparent() const { return transparent_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The surface resized to the control, without dropping shown_.
    QImage& surface();

    // The picture as last shown with its transparent colour keyed out, so
    // that a repaint of an unchanged picture does not key it again. It
    // belongs to the surface whose cacheKey() it was made from: any drawing
    // on the surface changes that key, so a stale copy is never shown even
    // when the drawing code forgets pictureChanged(). drawAt00 takes it from
    // the keyed copy of the image drawn, made once per image.
    QImage shown_;
    qint64 shownKey_ = 0;
    // The image drawAt00 drew last and the surface's key right after.
    qint64 drawnKey_ = 0;
    qint64 surfaceKeyAfterDraw_ = 0;
    QSize sizeAfterDraw_;
    QImage picture_;
    bool transparent_ = false;
};

// The picture with every pixel of its bottom-left colour made fully
// transparent, as a transparent control shows it.
QImage KeyedPicture(const QImage& picture);

// SPDX-License-Identifier: GPL-3.0-or-later
// A transparent image box shown after a picture smaller than its surface was
// drawn at (0, 0): the rest of the surface stays on screen, keyed as ever.
#include "ImageBox.h"

#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QColor Ground(200, 30, 160); // the parent, seen through keyed pixels
const QColor Key(10, 200, 10);     // the bottom-left colour of the pictures

QImage Picture(int w, int h, const QRect& block, const QColor& colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Key);
    QPainter p(&img);
    p.fillRect(block, colour);
    return img;
}

TEST(TransparentImageBox, ASmallerPictureLeavesTheRestOfTheSurfaceShown) {
    QWidget parent;
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, Ground);
    parent.setPalette(pal);
    parent.setAutoFillBackground(true);
    parent.resize(20, 12);
    auto* box = new ImageBox(&parent);
    box->setGeometry(0, 0, 20, 12);
    box->setTransparent(true);
    // The whole surface: a red block on the right.
    box->setPicture(Picture(20, 12, QRect(12, 2, 6, 6), Qt::red));
    // Then an 8 x 6 picture with a blue block drawn over its top-left
    // corner.
    const QImage small = Picture(8, 6, QRect(2, 1, 3, 3), Qt::blue);
    QPainter p(&box->picture());
    p.drawImage(0, 0, small);
    p.end();
    box->pictureChanged();
    const QImage shown = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(3, 2), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(14, 4), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(0, 11), Ground.rgb());
    EXPECT_EQ(shown.pixel(10, 9), Ground.rgb());
    EXPECT_EQ(shown.pixel(6, 4), Ground.rgb());
}

} // namespace

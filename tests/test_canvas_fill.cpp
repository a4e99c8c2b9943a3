// SPDX-License-Identifier: GPL-3.0-or-later
// A fill leaves every pixel of its rectangle in the brush colour however the
// surface was drawn on since the last fill: by the canvas's own lines, which
// a repeated fill only repaints where they went, or by anyone else.
#include "Canvas.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QColor Ground(240, 240, 240);

// Every pixel of `img` inside the canvas's fill rectangle has `colour`; the
// last column and row, which the fill leaves alone, are not looked at.
int PixelsNotOf(const QImage& img, const QColor& colour) {
    int wrong = 0;
    for (int y = 0; y < img.height() - 1; ++y) {
        for (int x = 0; x < img.width() - 1; ++x) {
            wrong += img.pixel(x, y) == colour.rgb() ? 0 : 1;
        }
    }
    return wrong;
}

void Scribble(Canvas& c) {
    c.setPenWidth(1);
    c.setPenColor(Qt::black);
    c.moveTo(2, 2);
    c.lineTo(30, 2);
    c.lineTo(30, 20);
    c.lineTo(4, 18);
    c.setPenWidth(5);
    c.setPenColor(Qt::red);
    c.moveTo(10, 10);
    c.lineTo(20, 10);
}

TEST(CanvasFill, RefillCoversWhateverWasDrawnSinceTheLastFill) {
    const struct {
        const char* how;
        std::function<void(QImage&, Canvas&)> drawSince;
        QColor second; // the colour of the second fill
    } cases[] = {
        {"the canvas's own lines", [](QImage&, Canvas& c) { Scribble(c); }, Ground},
        {"a pixel set from outside", [](QImage& img, Canvas&) { img.setPixel(35, 25, 0xff0000ff); },
         Ground},
        {"a painter from outside",
         [](QImage& img, Canvas&) {
             QPainter p(&img);
             p.fillRect(33, 3, 5, 5, Qt::green);
         },
         Ground},
        {"lines, then a pixel from outside",
         [](QImage& img, Canvas& c) {
             Scribble(c);
             img.setPixel(36, 26, 0xff0000ff);
         },
         Ground},
        {"lines while a copy of the surface is held",
         [](QImage& img, Canvas& c) {
             const QImage held = img;
             Scribble(c);
             EXPECT_EQ(PixelsNotOf(held, Ground), 0);
         },
         Ground},
        {"lines, then a fill of another colour", [](QImage&, Canvas& c) { Scribble(c); },
         QColor(Qt::yellow)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        Canvas canvas(&img);
        for (int round = 0; round < 3; ++round) {
            canvas.setBrushColor(Ground);
            canvas.fillRect(0, 0, 39, 29);
            ASSERT_EQ(PixelsNotOf(img, Ground), 0);
            Scribble(canvas);
            canvas.setBrushColor(Ground);
            canvas.fillRect(0, 0, 39, 29);
            c.drawSince(img, canvas);
            canvas.setBrushColor(c.second);
            canvas.fillRect(0, 0, 39, 29);
            EXPECT_EQ(PixelsNotOf(img, c.second), 0) << "round " << round;
        }
        // The edges the fill leaves alone keep what was there before it.
        EXPECT_EQ(img.pixel(39, 0), QColor(Qt::magenta).rgb());
    }
}

} // namespace

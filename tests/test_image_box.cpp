// SPDX-License-Identifier: GPL-3.0-or-later
// What a transparent image control puts on screen: the picture with its
// bottom-left colour keyed out, and always the picture as it is now, however
// the surface was last changed.
#include "ImageBox.h"

#include <QEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QColor Ground(200, 30, 160); // the parent, seen through keyed pixels
const QColor Key(10, 200, 10);     // the bottom-left colour of every picture

// 8 x 6 in the key colour with a one-colour block at (2..4, 1..3).
QImage Picture(const QColor& block) {
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Key);
    QPainter p(&img);
    p.fillRect(2, 1, 3, 3, block);
    return img;
}

struct Shown {
    QWidget parent;
    ImageBox* box;
    Shown() : box(new ImageBox(&parent)) {
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, Ground);
        parent.setPalette(pal);
        parent.setAutoFillBackground(true);
        parent.resize(8, 6);
        box->setGeometry(0, 0, 8, 6);
        box->setPicture(Picture(Qt::blue));
        box->setTransparent(true);
    }
    QImage grab() { return parent.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST(ImageBoxShown, KeyColourLetsTheParentThrough) {
    Shown s;
    const QImage shown = s.grab();
    EXPECT_EQ(shown.pixel(0, 5), Ground.rgb());
    EXPECT_EQ(shown.pixel(7, 0), Ground.rgb());
    EXPECT_EQ(shown.pixel(3, 2), qRgb(0, 0, 255));
}

TEST(ImageBoxShown, EveryWayOfChangingThePictureShowsOnTheNextPaint) {
    // Each change turns the block red after the blue picture was shown once;
    // a keyed copy kept from before would still show blue.
    const struct {
        const char* how;
        std::function<void(ImageBox&)> change;
    } cases[] = {
        {"drawAt00", [](ImageBox& b) { b.drawAt00(Picture(Qt::red)); }},
        {"setPicture", [](ImageBox& b) { b.setPicture(Picture(Qt::red)); }},
        {"painter on picture(), then pictureChanged",
         [](ImageBox& b) {
             QPainter p(&b.picture());
             p.fillRect(2, 1, 3, 3, Qt::red);
             p.end();
             b.pictureChanged();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Shown s;
        ASSERT_EQ(s.grab().pixel(3, 2), qRgb(0, 0, 255));
        c.change(*s.box);
        const QImage shown = s.grab();
        EXPECT_EQ(shown.pixel(3, 2), qRgb(255, 0, 0));
        EXPECT_EQ(shown.pixel(0, 5), Ground.rgb());
    }
}

TEST(ImageBoxShown, DrawingThroughAKeptSurfaceReferenceShowsWithoutPictureChanged) {
    // Drawing code may keep the surface and only ask for a repaint.
    Shown s;
    QImage& surface = s.box->picture();
    ASSERT_EQ(s.grab().pixel(3, 2), qRgb(0, 0, 255));
    surface.setPixelColor(3, 2, Qt::red);
    s.box->update();
    EXPECT_EQ(s.grab().pixel(3, 2), qRgb(255, 0, 0));
    // A pixel set to the key colour turns transparent too.
    surface.setPixelColor(4, 2, Key);
    s.box->update();
    EXPECT_EQ(s.grab().pixel(4, 2), Ground.rgb());
}

TEST(ImageBoxShown, OpaqueAgainShowsTheKeyColour) {
    Shown s;
    ASSERT_EQ(s.grab().pixel(0, 5), Ground.rgb());
    s.box->setTransparent(false);
    EXPECT_EQ(s.grab().pixel(0, 5), Key.rgb());
    s.box->setTransparent(true);
    EXPECT_EQ(s.grab().pixel(0, 5), Ground.rgb());
}

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

TEST(ImageBoxShown, DrawingTheSameImageAgainAsksForNoRepaintUnlessTheSurfaceChanged) {
    Shown s;
    s.parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.parent));
    const QImage blue = Picture(Qt::blue);
    s.box->drawAt00(blue);
    QCoreApplication::processEvents();
    PaintCounter counter;
    s.box->installEventFilter(&counter);
    auto drawAndPaint = [&](const QImage& image) {
        counter.paints = 0;
        s.box->drawAt00(image);
        QCoreApplication::processEvents();
        return counter.paints;
    };

    EXPECT_EQ(drawAndPaint(blue), 0);
    // A shallow copy is the same image.
    const QImage sameData = blue;
    EXPECT_EQ(drawAndPaint(sameData), 0);

    // Drawn over in between: the same image must come back.
    s.box->picture().setPixel(3, 2, qRgb(255, 0, 0));
    EXPECT_GE(drawAndPaint(blue), 1);
    EXPECT_EQ(s.grab().pixel(3, 2), qRgb(0, 0, 255));

    // The image itself changed since it was drawn.
    QImage changing = Picture(Qt::blue);
    EXPECT_GE(drawAndPaint(changing), 1);
    changing.setPixel(3, 2, qRgb(1, 2, 3));
    EXPECT_GE(drawAndPaint(changing), 1);
    EXPECT_EQ(s.grab().pixel(3, 2), qRgb(1, 2, 3));
}

TEST(ImageBoxShown, TheBottomLeftColourIsTheTransparentOne) {
    // Each corner its own colour: only the bottom-left one lets the parent
    // through, wherever else it appears, and the other corners stay.
    Shown s;
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixelColor(0, 0, Qt::red);
    img.setPixelColor(7, 0, Qt::yellow);
    img.setPixelColor(7, 5, Qt::cyan);
    img.setPixelColor(0, 5, Key);
    img.setPixelColor(4, 2, Key);
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawAt00" : "setPicture");
        if (drawn) {
            s.box->drawAt00(img);
        } else {
            s.box->setPicture(img);
        }
        const QImage shown = s.grab();
        EXPECT_EQ(shown.pixel(0, 5), Ground.rgb());
        EXPECT_EQ(shown.pixel(4, 2), Ground.rgb());
        EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(shown.pixel(7, 0), qRgb(255, 255, 0));
        EXPECT_EQ(shown.pixel(7, 5), qRgb(0, 255, 255));
        EXPECT_EQ(shown.pixel(3, 3), qRgb(255, 255, 255));
    }
}

} // namespace

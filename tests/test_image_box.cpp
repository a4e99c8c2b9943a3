// SPDX-License-Identifier: GPL-3.0-or-later
// What a transparent image control puts on screen: the picture with its
// bottom-left colour keyed out, and always the picture as it is now, however
// the surface was last changed, whether or not a keyed copy came with it.
#include "ImageBox.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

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
        // With its keyed copy, as the servo pictures come.
        const QImage blue = Picture(Qt::blue);
        box->setPicture(blue, KeyedPicture(blue));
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
        {"setPicture", [](ImageBox& b) { b.setPicture(Picture(Qt::red)); }},
        {"setPicture with its keyed copy",
         [](ImageBox& b) {
             const QImage red = Picture(Qt::red);
             b.setPicture(red, KeyedPicture(red));
         }},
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

TEST(ImageBoxShown, TheCanvasDrawsOnThePictureShownNowAndNeverOnTheOneGiven) {
    // The box's canvas draws on whatever picture the box holds when it
    // draws, at that picture's size. The giver of a picture still shares its
    // pixels and must not see the drawing, and the keyed copy given with it
    // no longer matches once the picture is drawn on.
    Shown s;
    Canvas& canvas = s.box->canvas();
    canvas.setPenColor(Qt::black);
    const QImage red = Picture(Qt::red);
    s.box->setPicture(red, KeyedPicture(red));
    canvas.moveTo(0, 0);
    canvas.lineTo(8, 0);
    s.box->pictureChanged();
    EXPECT_EQ(s.grab().pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(s.grab().pixel(3, 2), qRgb(255, 0, 0));
    EXPECT_EQ(red.pixel(1, 0), Key.rgb());
    // A smaller picture: the line is cut at its edge.
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(Qt::white);
    s.box->setPicture(small);
    canvas.moveTo(0, 1);
    canvas.lineTo(8, 1);
    EXPECT_EQ(std::as_const(*s.box).picture().pixel(2, 1), qRgb(0, 0, 0));
    EXPECT_EQ(small.pixel(2, 1), qRgb(255, 255, 255));
}

TEST(ImageBoxShown, OpaqueAgainShowsTheKeyColour) {
    Shown s;
    ASSERT_EQ(s.grab().pixel(0, 5), Ground.rgb());
    s.box->setTransparent(false);
    EXPECT_EQ(s.grab().pixel(0, 5), Key.rgb());
    s.box->setTransparent(true);
    EXPECT_EQ(s.grab().pixel(0, 5), Ground.rgb());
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
    for (const bool keyedGiven : {false, true}) {
        SCOPED_TRACE(keyedGiven ? "keyed copy given" : "keyed as it paints");
        s.box->setPicture(img, keyedGiven ? KeyedPicture(img) : QImage());
        const QImage shown = s.grab();
        EXPECT_EQ(shown.pixel(0, 5), Ground.rgb());
        EXPECT_EQ(shown.pixel(4, 2), Ground.rgb());
        EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(shown.pixel(7, 0), qRgb(255, 255, 0));
        EXPECT_EQ(shown.pixel(7, 5), qRgb(0, 255, 255));
        EXPECT_EQ(shown.pixel(3, 3), qRgb(255, 255, 255));
    }
}

// The threads of Qt's own pool that run now, by the name the system gives
// them; -1 where the system does not list a process's threads.
int QtPoolThreads() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    if (!tasks.exists()) {
        return -1;
    }
    int count = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        count += name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled)");
    }
    return count;
}

TEST(ImageBoxShown, APaintUnderFramesStaysOnTheWindowsThread) {
    // The diagram's box, with frames over its top rows as the window has
    // them: its paint region is many rectangles, over which Qt would blend
    // the picture row by row in worker threads.
    const int before = QtPoolThreads();
    if (before != 0) {
        GTEST_SKIP() << "needs a process that lists its threads and has none of Qt's pool yet";
    }
    QWidget window;
    window.resize(457, 185);
    auto* box = new ImageBox(&window);
    box->setGeometry(0, 0, 457, 185);
    box->fitSurface();
    for (const int x : {100, 300}) {
        auto* frame = new QFrame(&window);
        frame->setAutoFillBackground(true);
        frame->setGeometry(x, 0, 50, 10);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->pictureChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(QtPoolThreads(), 0);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture drawn at the screen's own pixels: at device pixel ratios 1,
// 1.25, 1.5 and 2 each line is one width wherever it lies, and the window,
// under a scale factor, shows the pictures drawn at its ratio.
#include "Canvas.h"
#include "ImageBox.h"
#include "Main.h"
#include "Pictures.h"
#include "ServoPictures.h"
#include "support/NoDeviceServices.h"
#include "support/ScaledRun.h"
#include "ui_Main.h"

#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr qreal Scales[] = {1.0, 1.25, 1.5, 2.0};

int LineWidth(qreal r) {
    return static_cast<int>(std::lround(r));
}

// The lengths of the runs of `colour` along row y of `img`.
std::vector<int> RunsInRow(const QImage& img, int y, QRgb colour) {
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x <= img.width(); ++x) {
        if (x < img.width() && img.pixel(x, y) == colour) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

std::vector<int> RunsInColumn(const QImage& img, int x, QRgb colour) {
    return RunsInRow(img.transformed(QTransform().rotate(90)), x, colour);
}

// The 1x picture stretched to the device pixels of ratio r, as Qt shows a
// picture drawn at 1 on a scaled screen.
QImage Stretched(const QImage& picture, qreal r) {
    return picture
        .scaled(QSize(static_cast<int>(std::ceil(picture.width() * r)),
                      static_cast<int>(std::ceil(picture.height() * r))),
                Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

TEST(ScaledPictures, DrawnAtTheRatioNotStretched) {
    for (const qreal r : {1.5, 2.0}) {
        SCOPED_TRACE(r);
        const auto rgb = [](const QImage& img) {
            return img.convertToFormat(QImage::Format_RGB32);
        };
        EXPECT_NE(rgb(ServoPicture(50, r)), Stretched(ServoPicture(50), r));
        EXPECT_NE(rgb(StickFieldPicture(r)), Stretched(StickFieldPicture(), r));
        EXPECT_NE(rgb(LogoPicture(r)), Stretched(LogoPicture(), r));
    }
}

TEST(ScaledPictures, ServoOutlinesAreOneWidthAndTheKeyColourOnlyInTheBottomRow) {
    const QRgb edge = qRgb(30, 22, 70);
    for (const qreal r : Scales) {
        SCOPED_TRACE(r);
        const QImage img = ServoPicture(50, r).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(img.devicePixelRatio(), r);
        EXPECT_EQ(img.size(),
                  QSize(static_cast<int>(std::ceil(66 * r)), static_cast<int>(std::ceil(90 * r))));
        // Across the case below the arm: its left and right outline.
        const int row = static_cast<int>(65 * r);
        EXPECT_EQ(RunsInRow(img, row, edge), std::vector<int>({LineWidth(r), LineWidth(r)}));
        // Down the case's left side: the tab's and the case's top and
        // bottom outlines, each as high as the sides are wide.
        const int column = static_cast<int>(22 * r);
        for (const int run : RunsInColumn(img, column, edge)) {
            EXPECT_EQ(run, LineWidth(r));
        }
        const QRgb key = img.pixel(0, img.height() - 1);
        for (int y = 0; y < img.height() - 1; ++y) {
            for (int x = 0; x < img.width(); ++x) {
                ASSERT_NE(img.pixel(x, y), key) << x << "," << y;
            }
        }
    }
}

TEST(ScaledPictures, StickFieldLinesAreOneWidthAcrossTheWholeField) {
    for (const qreal r : Scales) {
        SCOPED_TRACE(r);
        const QImage img = StickFieldPicture(r).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(img.devicePixelRatio(), r);
        const QRgb black = qRgb(0, 0, 0);
        // Every row away from the knob and the level line crosses the
        // upright line once, every column the level line once.
        const int knobFrom = static_cast<int>(90 * r);
        const int knobTo = static_cast<int>(112 * r);
        for (int i = 0; i < img.height(); ++i) {
            if (i >= knobFrom && i <= knobTo) {
                continue;
            }
            ASSERT_EQ(RunsInRow(img, i, black), std::vector<int>({LineWidth(r)})) << "row " << i;
            if (i >= static_cast<int>(2 * r)) {
                ASSERT_EQ(RunsInColumn(img, i, black), std::vector<int>({LineWidth(r)}))
                    << "column " << i;
            }
        }
    }
}

QImage Surface(qreal r) {
    QImage img(static_cast<int>(std::ceil(60 * r)), static_cast<int>(std::ceil(40 * r)),
               QImage::Format_RGB32);
    img.setDevicePixelRatio(r);
    img.fill(Qt::white);
    return img;
}

TEST(ScaledPictures, CanvasLinesAreOneWidthWhereverTheyLie) {
    const QRgb black = qRgb(0, 0, 0);
    for (const qreal r : Scales) {
        SCOPED_TRACE(r);
        // Upright lines at every column from 3 to 12, level lines at every
        // row: the width must not depend on where the line falls.
        QImage img = Surface(r);
        Canvas c(img);
        c.setPenColor(Qt::black);
        for (int x = 3; x <= 12; ++x) {
            c.moveTo(x * 4, 2);
            c.lineTo(x * 4, 20);
        }
        for (int y = 22; y <= 37; y += 3) {
            c.moveTo(2, y);
            c.lineTo(50, y);
        }
        for (const int run : RunsInRow(img, static_cast<int>(10 * r), black)) {
            EXPECT_EQ(run, LineWidth(r));
        }
        for (const int run : RunsInColumn(img, static_cast<int>(30 * r), black)) {
            EXPECT_EQ(run, LineWidth(r));
        }
        // A stripe of the 5-pixel pen is round(5 r) device rows high.
        QImage stripes = Surface(r);
        Canvas s(stripes);
        s.setPenWidth(5);
        s.setPenColor(Qt::red);
        s.moveTo(40, 17);
        s.lineTo(10, 17);
        EXPECT_EQ(RunsInColumn(stripes, static_cast<int>(25 * r), qRgb(255, 0, 0)),
                  std::vector<int>({static_cast<int>(std::lround(5 * r))}));
        // An arrowhead's slanted edge: every row of it equally wide, no
        // steps of two widths.
        QImage head = Surface(r);
        Canvas h(head);
        h.setPenColor(Qt::black);
        h.moveTo(10, 5);
        h.lineTo(30, 25);
        std::vector<int> rows;
        for (int y = static_cast<int>(8 * r); y < static_cast<int>(22 * r); ++y) {
            const std::vector<int> runs = RunsInRow(head, y, black);
            ASSERT_EQ(runs.size(), 1u) << y;
            rows.push_back(runs[0]);
        }
        EXPECT_EQ(std::count(rows.begin(), rows.end(), rows[0]), static_cast<long>(rows.size()));
    }
}

TEST(ScaledPictures, WindowIconGivesItsDrawnPicturesAtEveryScale) {
    // What an X11 window gets for its _NET_WM_ICON: each listed size, asked
    // for at the screen's ratio.
    NoDeviceForm form;
    const QIcon icon = form.windowIcon();
    for (const qreal r : Scales) {
        for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
            SCOPED_TRACE(testing::Message() << r << " " << size);
            const QImage installed(
                QStringLiteral(QT_TESTCASE_SOURCEDIR "/../packaging/icons/tarnel-panel-%1.png")
                    .arg(size));
            const QImage given = icon.pixmap(QSize(size, size), r)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(given.size(), QSize(size, size));
            EXPECT_TRUE(given == installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
}

// Run in a child under QT_SCALE_FACTOR (ScaledPictures.TheWindowShowsPictures
// DrawnAtItsRatio): the window's images hold the pictures drawn at the
// window's ratio, and a dragged stick's crosshair keeps its width.
TEST(ScaledPicturesChild, TheWindowsPicturesAreDrawnAtItsRatio) {
    const qreal r = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    NoDeviceForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    if (r <= 1.0 || form.devicePixelRatioF() != r) {
        GTEST_SKIP() << "runs under a QT_SCALE_FACTOR, started by its parent test";
    }
    const Ui::TForm1& ui = *form.ui();
    form.Timer1Timer();
    EXPECT_EQ(ui.Servo1Image->picture(), ServoPicture(50, r));
    EXPECT_EQ(ui.Servo4Image->picture(), ServoPicture(25, r)); // landing gear, limited
    EXPECT_EQ(ui.ZelLogoImage->picture(), LogoPicture(r));
    EXPECT_EQ(ui.tr1Image->picture(), StickFieldPicture(r).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(ui.ConImage->picture().devicePixelRatio(), r);
    // The diagram's stems: TX1's at x = 45 and 55, every row of it.
    const QImage diagram = ui.ConImage->picture();
    for (const int y : {30, 50, 70}) {
        const QImage row = diagram.copy(0, static_cast<int>(y * r), static_cast<int>(70 * r), 1);
        EXPECT_EQ(RunsInRow(row, 0, qRgb(0, 0, 0)), std::vector<int>({LineWidth(r), LineWidth(r)}))
            << y;
    }
    // The crosshair on screen, after drags that land its lines on either
    // kind of device pixel position.
    for (const QPoint to : {QPoint(68, 62), QPoint(69, 63), QPoint(38, 38)}) {
        SCOPED_TRACE(testing::Message() << to.x() << "," << to.y());
        QTest::mousePress(form.windowHandle(), Qt::LeftButton, {},
                          ui.ae2Panel->mapTo(&form, QPoint(38, 38)));
        QTest::mouseMove(form.windowHandle(), ui.ae2Panel->mapTo(&form, to));
        const QImage shown = ui.ae2Panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int y = static_cast<int>((to.y() > 50 ? 20 : 60) * r);
        EXPECT_EQ(RunsInRow(shown, y, qRgb(0, 0, 0)), std::vector<int>({LineWidth(r)}));
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, ui.ae2Panel->mapTo(&form, to));
    }
}

TEST(ScaledPictures, TheWindowShowsPicturesDrawnAtItsRatio) {
    for (const char* scale : {"1.25", "1.5", "2"}) {
        SCOPED_TRACE(scale);
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        ExpectChildPasses(QStringLiteral("ScaledPicturesChild.*"), extra);
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The device pixel ratio changing while the panel runs: the window moved
// between a screen of ratio 1 and one of ratio 2 shows every picture drawn
// at the ratio of the screen it is on, the servo pictures' list draws anew
// for a new ratio, and the window icon painted at ratio 2 is its 32-pixel
// picture.
#include "ImageBox.h"
#include "Main.h"
#include "PanelLook.h"
#include "Pictures.h"
#include "ServoPictures.h"
#include "support/NoDeviceServices.h"
#include "support/ScaledRun.h"
#include "ui_Main.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(ServoPictureListRatio, ANewRatioDrawsThePicturesAnew) {
    ServoPictureList list;
    EXPECT_EQ(list.image(50), ServoPicture(50, 1.0));
    list.setRatio(2.0);
    EXPECT_EQ(list.image(50), ServoPicture(50, 2.0));
    EXPECT_EQ(list.image(50).devicePixelRatio(), 2.0);
    EXPECT_EQ(list.entry(50).transparent.size(), QSize(132, 180));
    list.setRatio(1.0);
    EXPECT_EQ(list.image(50), ServoPicture(50, 1.0));
    EXPECT_EQ(list.entry(50).transparent.size(), QSize(66, 90));
}

TEST(WindowIconAtRatioTwo, PaintedIntoSixteenLogicalPixelsIsThe32PixelPicture) {
    // As a toolkit-drawn title bar or a dialog paints the window icon.
    QImage painted(32, 32, QImage::Format_ARGB32_Premultiplied);
    painted.setDevicePixelRatio(2.0);
    painted.fill(Qt::transparent);
    QPainter p(&painted);
    PanelIcon().paint(&p, QRect(0, 0, 16, 16));
    p.end();
    const QImage installed(
        QStringLiteral(QT_TESTCASE_SOURCEDIR "/../packaging/icons/tarnel-panel-32.png"));
    ASSERT_FALSE(installed.isNull());
    EXPECT_TRUE(painted == installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Two screens side by side, 1000 x 800 logical pixels each.
constexpr int ScreenWidth = 1000;

QScreen* ScreenOfRatio(qreal ratio) {
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->devicePixelRatio() == ratio) {
            return s;
        }
    }
    return nullptr;
}

// What the window's images hold is what each shows; the const surface is
// the one a paint shows, not one made anew for the asking.
const QImage& Shown(const ImageBox* box) {
    return box->picture();
}

void ExpectPicturesAt(TForm1& form, qreal r) {
    SCOPED_TRACE(r);
    const Ui::TForm1& ui = *form.ui();
    const QImage stick = StickFieldPicture(r).convertToFormat(QImage::Format_RGB32);
    for (const ImageBox* box : {ui.tr1Image, ui.ae1Image, ui.tr2Image, ui.ae2Image}) {
        EXPECT_EQ(Shown(box), stick) << box->objectName().toStdString();
        EXPECT_EQ(Shown(box).devicePixelRatio(), r);
    }
    EXPECT_EQ(Shown(ui.ZelLogoImage), LogoPicture(r).convertToFormat(QImage::Format_RGB32));
    // The diagram on screen is the one drawn at this ratio.
    const QImage diagram = Shown(ui.ConImage);
    EXPECT_EQ(diagram.devicePixelRatio(), r);
    form.DrawDiagram();
    EXPECT_TRUE(diagram == Shown(ui.ConImage));
    // The servos at the first tick on the new screen: at the start position
    // every output is the centre, picture 50, but for the landing gear's,
    // limited to picture 25.
    form.Timer1Timer();
    for (const ImageBox* servo :
         {ui.Servo1Image, ui.Servo2Image, ui.Servo3Image, ui.Servo5Image, ui.Servo6Image}) {
        EXPECT_EQ(Shown(servo), ServoPicture(50, r)) << servo->objectName().toStdString();
    }
    EXPECT_EQ(Shown(ui.Servo4Image), ServoPicture(25, r));
}

// Run in a child over two offscreen screens (ScreenChange.EveryPicture
// FollowsTheScreenTheWindowIsMovedTo).
TEST(ScreenChangeChild, EveryPictureFollowsTheWindowsScreen) {
    QScreen* one = ScreenOfRatio(1.0);
    QScreen* two = ScreenOfRatio(2.0);
    if (one == nullptr || two == nullptr) {
        GTEST_SKIP() << "runs over screens of ratio 1 and 2, started by its parent test";
    }
    NoDeviceForm form;
    form.Timer1()->stop();
    form.move(one->geometry().topLeft() + QPoint(50, 50));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.devicePixelRatioF(), 1.0);
    ExpectPicturesAt(form, 1.0);
    form.move(two->geometry().topLeft() + QPoint(50, 50));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.devicePixelRatioF() == 2.0; }));
    ExpectPicturesAt(form, 2.0);
    form.move(one->geometry().topLeft() + QPoint(60, 60));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.devicePixelRatioF() == 1.0; }));
    ExpectPicturesAt(form, 1.0);
}

TEST(ScreenChange, EveryPictureFollowsTheScreenTheWindowIsMovedTo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"screens": [
        {"name": "one", "x": 0, "y": 0, "width": %1, "height": 800, "dpr": 1.0},
        {"name": "two", "x": %1, "y": 0, "width": %1, "height": 800, "dpr": 2.0}]})")
                   .arg(ScreenWidth)
                   .toUtf8());
    file.close();
    // Named relative to the child's folder: the platform's arguments are
    // split at colons, which a Windows path has after its drive letter.
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QT_QPA_PLATFORM"),
                 QStringLiteral("offscreen:configfile=screens.json"));
    ExpectChildPasses(QStringLiteral("ScreenChangeChild.*"), extra, 1, dir.path());
}

} // namespace

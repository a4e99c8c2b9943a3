// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows, read where the screen gets it: the offscreen
// platform's backing store after the window's own paint events, over screens
// of ratios 1, 1.25, 1.5 and 2. Every picture box shows its reference at the
// ratio of the screen the window is on, as it starts and after it is moved
// to another screen and back; and the diagram in each of a few
// configurations is its reference at every ratio.
#include "ImageBox.h"
#include "Main.h"
#include "ServoPictures.h"
#include "support/NoDeviceServices.h"
#include "support/References.h"
#include "support/ScaledRun.h"
#include "ui_Main.h"

#include <QBackingStore>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// Side by side, each square and wide enough for the window at a ratio of 2.
constexpr int ScreenWidth = 1400;
constexpr qreal ScreenRatios[] = {1.0, 1.25, 1.5, 2.0};

QScreen* ScreenOfRatio(qreal ratio) {
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->devicePixelRatio() == ratio) {
            return s;
        }
    }
    return nullptr;
}

bool HasEveryScreen() {
    for (const qreal r : ScreenRatios) {
        if (ScreenOfRatio(r) == nullptr) {
            return false;
        }
    }
    return true;
}

// Moves the window onto the screen of ratio r and lets every paint it asks
// for reach the backing store.
testing::AssertionResult MoveTo(QWidget& form, qreal r) {
    form.move(ScreenOfRatio(r)->geometry().topLeft() + QPoint(40, 30));
    if (!QTest::qWaitFor([&] { return form.devicePixelRatioF() == r; })) {
        return testing::AssertionFailure() << "the window never reached the screen of ratio " << r;
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return testing::AssertionSuccess();
}

// Lets the paints that changes asked for reach the backing store.
void LetPaintsThrough() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// What the window's backing store holds, in device pixels: what its paint
// events left there for the screen. (The platform's own window grab cuts
// a scaled window to its logical size.)
QImage WhatTheScreenShows(QWidget& form) {
    QPaintDevice* store = form.backingStore()->paintDevice();
    if (store == nullptr || store->devType() != QInternal::Image) {
        return {};
    }
    // In device pixels all through, as the references are.
    QImage pixels = static_cast<const QImage*>(store)->convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

int Device(int logical, qreal r) {
    return static_cast<int>(std::lround(logical * r));
}

QRect DeviceRect(const QRect& logical, qreal r) {
    return {Device(logical.x(), r), Device(logical.y(), r), Device(logical.width(), r),
            Device(logical.height(), r)};
}

// The part of `box` the window shows, in its own coordinates: within its
// parent, and not under a widget stacked above it, which may be see-through
// and draw over it.
QRegion Uncovered(const ImageBox* box) {
    const QWidget* parent = box->parentWidget();
    QRegion shown = QRegion(box->geometry()) & parent->rect();
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(box) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings[i]);
        if (above != nullptr && above->isVisible()) {
            shown -= above->geometry();
        }
    }
    return shown.translated(-box->pos());
}

// What the window shows of `box`, cut from the screen, against its reference
// where nothing covers the box (the diagram lies under group boxes, labels
// and buttons); where the box is transparent, the reference's bottom-left
// colour shows its parent's background.
void ExpectBoxShowsReference(QWidget& form, const QImage& screen, const ImageBox* box,
                             const QString& picture, qreal r) {
    SCOPED_TRACE(box->objectName().toStdString());
    const QRegion visible = Uncovered(box);
    ASSERT_FALSE(visible.isEmpty());
    QImage reference = Reference(ReferenceName(picture, r)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull()) << ReferenceName(picture, r).toStdString();
    if (box->isTransparent()) {
        const QRgb key = reference.pixel(0, reference.height() - 1);
        const QWidget* parent = box->parentWidget();
        const QRgb ground = parent->palette().color(parent->backgroundRole()).rgb();
        for (int y = 0; y < reference.height(); ++y) {
            for (int x = 0; x < reference.width(); ++x) {
                if (reference.pixel(x, y) == key) {
                    reference.setPixel(x, y, ground);
                }
            }
        }
    }
    const QRect box_ = DeviceRect(QRect(box->mapTo(&form, QPoint(0, 0)), box->size()), r);
    const QImage shown = screen.copy(box_);
    QImage expected = shown;
    QPainter p(&expected);
    for (const QRect& part : visible) {
        const QRect device = DeviceRect(part, r);
        p.drawImage(device.topLeft(), reference, device);
    }
    p.end();
    EXPECT_TRUE(SamePixels(shown, expected, ReferenceName(box->objectName(), r)));
}

void ExpectWindowShowsReferences(TForm1& form, qreal r) {
    SCOPED_TRACE(r);
    const Ui::TForm1& ui = *form.ui();
    const QImage screen = WhatTheScreenShows(form);
    ASSERT_EQ(screen.size(), DeviceRect(form.rect(), r).size());
    for (const ImageBox* stick : {ui.tr1Image, ui.ae1Image, ui.tr2Image, ui.ae2Image}) {
        ExpectBoxShowsReference(form, screen, stick, QStringLiteral("stick-field"), r);
    }
    ExpectBoxShowsReference(form, screen, ui.ZelLogoImage, QStringLiteral("logo"), r);
    ExpectBoxShowsReference(form, screen, ui.ConImage, QStringLiteral("diagram-start"), r);
    // At the start position every servo stands at the centre, picture 50,
    // but for the landing gear's, limited to picture 25.
    for (const ImageBox* servo :
         {ui.Servo1Image, ui.Servo2Image, ui.Servo3Image, ui.Servo5Image, ui.Servo6Image}) {
        ExpectBoxShowsReference(form, screen, servo, QStringLiteral("servo-50"), r);
    }
    ExpectBoxShowsReference(form, screen, ui.Servo4Image, QStringLiteral("servo-25"), r);
}

struct Configuration {
    const char* name;
    std::function<void(const Ui::TForm1&)> set;
};

TEST(ScreenShownChild, TheDiagramInEveryConfigurationIsItsReferenceAtEveryRatio) {
    if (!HasEveryScreen()) {
        GTEST_SKIP() << "runs over screens of ratio 1, 1.25, 1.5 and 2, started by its parent test";
    }
    // Each from the one before: the mode, the overrides, a transmitter off.
    const Configuration configurations[] = {
        {"start", [](const Ui::TForm1&) {}},
        {"training", [](const Ui::TForm1& ui) { ui.TrainingRadio->setChecked(true); }},
        {"training-overrides",
         [](const Ui::TForm1& ui) {
             ui.AlrnOvrd->setChecked(true);
             ui.GearOvrd->setChecked(true);
             ui.ElevGain->setChecked(true);
         }},
        {"gaming-tx2-off",
         [](const Ui::TForm1& ui) {
             ui.GamingRadio->setChecked(true);
             ui.TX2_On->setChecked(false);
         }},
    };
    NoDeviceForm form;
    form.Timer1()->stop();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // A redraw leaves the diagram's last column and row alone, and a new
    // screen's surface starts as the old one scaled: so each ratio is
    // reached as the window reaches it at its start, from a screen of 1.
    for (const Configuration& c : configurations) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MoveTo(form, 1.0));
        c.set(*form.ui());
        for (const qreal r : ScreenRatios) {
            ASSERT_TRUE(MoveTo(form, 1.0));
            ASSERT_TRUE(MoveTo(form, r));
            EXPECT_TRUE(LooksLikeReference(
                form.ui()->ConImage->picture(),
                ReferenceName(QStringLiteral("diagram-%1").arg(QLatin1String(c.name)), r)));
        }
    }
}

// Run in a child over the four offscreen screens (ScreenShown.
// OverScreensOfEveryRatio).
TEST(ScreenShownChild, EveryPictureBoxShowsItsReferenceOnTheScreenItIsOn) {
    if (!HasEveryScreen()) {
        GTEST_SKIP() << "runs over screens of ratio 1, 1.25, 1.5 and 2, started by its parent test";
    }
    NoDeviceForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(MoveTo(form, 1.0));
    // The first ticks show the servos.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !std::as_const(*form.ui()->Servo1Image).picture().isNull(); }));
    LetPaintsThrough();
    ExpectWindowShowsReferences(form, 1.0);
    for (const qreal r : {2.0, 1.0, 2.0}) {
        ASSERT_TRUE(MoveTo(form, r));
        // The next tick shows the servo pictures drawn for the new screen.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return std::as_const(*form.ui()->Servo1Image).picture().devicePixelRatio() == r;
        }));
        LetPaintsThrough();
        ExpectWindowShowsReferences(form, r);
    }
}

TEST(ScreenShownChild, AServoBoxLetsItsPanelThroughItsKeyedRow) {
    if (!HasEveryScreen()) {
        GTEST_SKIP() << "runs over screens of ratio 1, 1.25, 1.5 and 2, started by its parent test";
    }
    // In the window the captions cover the servos' keyed bottom row; on a
    // panel of its own a servo box shows what it paints there: its panel,
    // at the first paint and after the servo turns.
    for (const qreal r : {1.0, 2.0}) {
        SCOPED_TRACE(r);
        QWidget panel;
        QPalette ground = panel.palette();
        ground.setColor(QPalette::Window, QColor(200, 30, 160));
        panel.setPalette(ground);
        panel.setAutoFillBackground(true);
        panel.resize(ServoPictureWidth + 10, ServoPictureHeight + 10);
        auto* box = new ImageBox(&panel);
        box->setObjectName(QStringLiteral("servo"));
        box->setGeometry(5, 5, ServoPictureWidth, ServoPictureHeight);
        box->setTransparent(true);
        ServoPictureList pictures;
        pictures.setRatio(r);
        const auto show = [&](int k) {
            const ServoPictureList::Entry& e = pictures.entry(static_cast<std::size_t>(k));
            box->setPicture(e.picture, e.transparent);
        };
        show(50);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        ASSERT_TRUE(MoveTo(panel, r));
        LetPaintsThrough();
        ExpectBoxShowsReference(panel, WhatTheScreenShows(panel), box, QStringLiteral("servo-50"),
                                r);
        show(25);
        LetPaintsThrough();
        ExpectBoxShowsReference(panel, WhatTheScreenShows(panel), box, QStringLiteral("servo-25"),
                                r);
    }
}

TEST(ScreenShown, OverScreensOfEveryRatio) {
    // Beside the test program: under Wine a path without a drive, as the
    // references' is, names one on the drive of the working folder, which
    // the temporary folder is not always on.
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/screens-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    // The ratios are the toolkit's own scaling of each screen, as a desktop
    // sets it: then the backing store holds device pixels, which it does not
    // for a screen the offscreen platform itself calls high-density.
    QString screens;
    QString factors;
    for (const qreal r : ScreenRatios) {
        screens += QStringLiteral(
                       R"(%1{"name": "%2x", "x": %3, "y": 0, "width": %4, "height": %5, "dpr": 1})")
                       .arg(screens.isEmpty() ? QString() : QStringLiteral(", "))
                       .arg(r)
                       .arg(static_cast<int>(factors.count(QLatin1Char(';'))) * ScreenWidth)
                       .arg(ScreenWidth)
                       .arg(ScreenWidth);
        factors += QStringLiteral("%1;").arg(r);
    }
    QFile file(dir.filePath(QStringLiteral("screens.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"screens": [%1]})").arg(screens).toUtf8());
    file.close();
    // Named relative to the child's folder: the platform's arguments are
    // split at colons, which a Windows path has after its drive letter.
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QT_QPA_PLATFORM"),
                 QStringLiteral("offscreen:configfile=screens.json"));
    factors.chop(1);
    extra.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), factors);
    ExpectChildPasses(QStringLiteral("ScreenShownChild.*"), extra, 3, dir.path());
}

} // namespace

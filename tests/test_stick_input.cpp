// SPDX-License-Identifier: GPL-3.0-or-later
// The stick fields: the picture takes no mouse input, so presses reach the
// stick panel in its own coordinates and a drag keeps the pointer.
#include "Main.h"
#include "StickPanel.h"
#include "support/NoDeviceServices.h"
#include "support/ScaledRun.h"
#include "ui_Main.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Event {
    char kind; // 'd'own, 'm'ove, 'u'p
    int x, y;
    Qt::MouseButtons buttons;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << e.kind << "(" << e.x << "," << e.y << " buttons " << e.buttons.toInt() << ")";
}

struct Recorder {
    std::vector<Event> events;
    void attach(StickPanel* panel) {
        QObject::connect(panel, &StickPanel::mouseDown, panel,
                         [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
                             events.push_back({'d', x, y, b});
                         });
        QObject::connect(panel, &StickPanel::mouseMove, panel,
                         [this](Qt::MouseButtons b, Qt::KeyboardModifiers, int x, int y) {
                             events.push_back({'m', x, y, b});
                         });
        QObject::connect(panel, &StickPanel::mouseUp, panel,
                         [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
                             events.push_back({'u', x, y, b});
                         });
    }
};

std::vector<StickPanel*> Panels(const TForm1& form) {
    return {form.ui()->tr1Panel, form.ui()->ae1Panel, form.ui()->tr2Panel, form.ui()->ae2Panel};
}
std::vector<ImageBox*> Pictures(const TForm1& form) {
    return {form.ui()->tr1Image, form.ui()->ae1Image, form.ui()->tr2Image, form.ui()->ae2Image};
}

// A press on the knob, a drag out of the field and a release outside it,
// sent through the window as the platform would, for every stick.
void DragEachStick(TForm1& form) {
    QWindow* window = form.windowHandle();
    const auto panels = Panels(form);
    const auto pictures = Pictures(form);
    for (size_t i = 0; i < panels.size(); ++i) {
        SCOPED_TRACE(panels[i]->objectName().toStdString());
        std::vector<Recorder> recorders(panels.size());
        for (size_t k = 0; k < panels.size(); ++k) {
            recorders[k].attach(panels[k]);
        }
        const QPoint knob = pictures[i]->mapTo(&form, QPoint(100, 100));
        const QPoint panelOrigin = panels[i]->mapTo(&form, QPoint(0, 0));
        const QPoint outside = panelOrigin + QPoint(-20, 100);
        const QPoint released = panelOrigin + QPoint(120, -10);

        QTest::mousePress(window, Qt::LeftButton, {}, knob);
        QTest::mouseMove(window, panelOrigin + QPoint(50, 20));
        QTest::mouseMove(window, outside);
        QTest::mouseRelease(window, Qt::LeftButton, {}, released);

        const std::vector<Event> expected = {
            {'d', 38, 38, Qt::LeftButton},
            {'m', 50, 20, Qt::LeftButton},
            {'m', -20, 100, Qt::LeftButton},
            // The platform moves the pointer to where the button comes up.
            {'m', 120, -10, Qt::LeftButton},
            {'u', 120, -10, Qt::LeftButton},
        };
        for (size_t k = 0; k < panels.size(); ++k) {
            if (k == i) {
                EXPECT_EQ(recorders[k].events, expected);
            } else {
                EXPECT_TRUE(recorders[k].events.empty()) << panels[k]->objectName().toStdString();
            }
        }
        for (StickPanel* p : panels) {
            QObject::disconnect(p, nullptr, p, nullptr);
        }
    }
}

TEST(StickInput, PressOnTheKnobReachesThePanelAndADragKeepsThePointer) {
    NoDeviceForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    DragEachStick(form);
}

// Right after creation each field shows the knob on panel point (38, 38) with
// the two lines crossing the whole field.
TEST(StickInput, FieldShowsTheKnobOnItsCentreAndLinesAcross) {
    NoDeviceForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (StickPanel* panel : Panels(form)) {
        SCOPED_TRACE(panel->objectName().toStdString());
        const QImage shown = panel->grab().toImage();
        ASSERT_EQ(shown.size(), QSize(75, 75));
        const QColor centre(shown.pixel(38, 38));
        EXPECT_NE(centre, QColor(Qt::white));
        EXPECT_NE(centre, QColor(Qt::black));
        for (int t = 0; t < 75; ++t) {
            if (t >= 30 && t <= 46) {
                continue; // the knob
            }
            EXPECT_EQ(QColor(shown.pixel(38, t)), QColor(Qt::black)) << "column, row " << t;
            EXPECT_EQ(QColor(shown.pixel(t, 38)), QColor(Qt::black)) << "row, column " << t;
            EXPECT_EQ(QColor(shown.pixel(t, 10)), QColor(Qt::white)) << "ground at " << t;
        }
    }
}

// Run in a child process with QT_SCALE_FACTOR=2 (the factor must be set
// before the application object exists); skipped on its own otherwise.
TEST(StickInputScaled, SameLayoutTwiceAsLargeWithLogicalPositions) {
    NoDeviceForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    if (form.devicePixelRatio() != 2.0) {
        GTEST_SKIP() << "runs under QT_SCALE_FACTOR=2, started by StickInput.UnderScaleFactorTwo";
    }
    EXPECT_EQ(form.size(), QSize(607, 496));
    EXPECT_EQ(form.ui()->PriTx->geometry(), QRect(128, 8, 209, 161));

    // Crisp: the field's vertical line is two device pixels of pure black
    // between pure white, not a blurred grey. Checked before the drag, which
    // leaves the left stick's knob at the height of the release.
    const QImage shown = form.ui()->tr1Panel->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(150, 150));
    for (int y : {10, 40, 130}) {
        EXPECT_EQ(QColor(shown.pixel(75, y)), QColor(Qt::white)) << y;
        EXPECT_EQ(QColor(shown.pixel(76, y)), QColor(Qt::black)) << y;
        EXPECT_EQ(QColor(shown.pixel(77, y)), QColor(Qt::black)) << y;
        EXPECT_EQ(QColor(shown.pixel(78, y)), QColor(Qt::white)) << y;
    }

    DragEachStick(form);
}

TEST(StickInput, UnderScaleFactorTwo) {
    ExpectScaledChildPasses(QStringLiteral("StickInputScaled.*"));
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes of the device commands and of escaped exceptions, held
// against the title bar Qt's Wayland client draws where the compositor draws
// no frame: the title, centred over the frame's width, must stay clear of
// the window icon at the left and of the three buttons at the right.
#include "Application.h"
#include "QtPlatform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// That title bar: 3-pixel frame sides; the icon 22 pixels wide after 5 of
// space; at the right three 18-pixel buttons 5 apart, 8 from the edge and 5
// from the title; the title in the application's font at 14 pixels.
constexpr int FrameSide = 3;
constexpr int TitleLeftLimit = FrameSide + 5 + 22 + 5;
constexpr int TitleRightRoom = 3 * 18 + 2 * 5 + 8 + 5;

struct Seen {
    QString title;
    int width = 0;
};

// Runs `show`, which opens a modal box, and notes the box as it is shown
// before closing it.
std::optional<Seen> BoxShownBy(const std::function<void()>& show) {
    std::optional<Seen> seen;
    QTimer::singleShot(0, [&seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = Seen{box->windowTitle(), box->width()};
            box->accept();
        }
    });
    show();
    return seen;
}

void ExpectWholeTitle(const std::optional<Seen>& seen) {
    ASSERT_TRUE(seen.has_value()) << "no message box was shown";
    EXPECT_EQ(seen->title, QStringLiteral("Tarnel Control Panel"));
    QFont font = QApplication::font();
    font.setPixelSize(14);
    const int title = QFontMetrics(font).horizontalAdvance(seen->title);
    const int frame = seen->width + 2 * FrameSide;
    const int left = (frame - title) / 2;
    EXPECT_GE(left, TitleLeftLimit) << "box " << seen->width << " px wide";
    EXPECT_LE(left + title, frame - TitleRightRoom) << "box " << seen->width << " px wide";
}

TEST(MessageBoxes, TheDeviceCommandsOutcomeShowsTheWholeTitle) {
    QtPlatform platform;
    for (const char* text : {"Programming Successful.", "Readback successful",
                             "No response from device.", "Programming ** FAILED **"}) {
        SCOPED_TRACE(text);
        ExpectWholeTitle(BoxShownBy([&] { platform.ShowMessage(text); }));
    }
}

TEST(MessageBoxes, TheExceptionBoxShowsTheWholeTitle) {
    auto& app = *static_cast<TApplication*>(QCoreApplication::instance());
    app.setExceptionDisplay({});
    for (const QString& message : {QString(), QStringLiteral("bad_alloc")}) {
        SCOPED_TRACE(message.toStdString());
        ExpectWholeTitle(BoxShownBy([&] { app.ShowException(message); }));
    }
}

} // namespace

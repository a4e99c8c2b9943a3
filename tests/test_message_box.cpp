// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes of the device commands and of escaped exceptions, held
// against the title bar Qt's Wayland client draws where the compositor draws
// no frame: the title, centred over the frame's width, must stay clear of
// the window icon at the left and of the three buttons at the right.
#include "Application.h"
#include "Entry.h"
#include "QtPlatform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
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
    int textLeft = -1; // the message's left edge in the box
};

int TextLeft(const QMessageBox& box) {
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return label != nullptr ? label->mapTo(&box, QPoint(0, 0)).x() : -1;
}

// Runs `show`, which opens a modal box, and notes the box as it is shown
// before closing it.
std::optional<Seen> BoxShownBy(const std::function<void()>& show) {
    std::optional<Seen> seen;
    QTimer::singleShot(0, [&seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = Seen{box->windowTitle(), box->width(), TextLeft(*box)};
            box->accept();
        }
    });
    show();
    return seen;
}

void ExpectWholeTitle(const std::optional<Seen>& seen,
                      const QString& expected = QStringLiteral("Tarnel Control Panel")) {
    ASSERT_TRUE(seen.has_value()) << "no message box was shown";
    EXPECT_EQ(seen->title, expected);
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

TEST(MessageBoxes, TheDeviceCommandsOutcomesAreOneWidthWithTheTextAtTheLeftMargin) {
    // As wide as the title needs in that title bar, 296 pixels, however
    // short the text; the text starts at the left margin, where the
    // toolkit's own box without an icon puts it.
    QtPlatform platform;
    for (const char* text :
         {"Programming Successful.", "Readback successful", "No response from device.",
          "Programming ** FAILED **", "Readback ** FAILED **"}) {
        SCOPED_TRACE(text);
        const std::optional<Seen> seen = BoxShownBy([&] { platform.ShowMessage(text); });
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->width, 296);
        QMessageBox plain(QMessageBox::NoIcon, seen->title, QString::fromLatin1(text),
                          QMessageBox::Ok);
        plain.show();
        ASSERT_GE(TextLeft(plain), 0);
        EXPECT_EQ(seen->textLeft, TextLeft(plain));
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

TEST(MessageBoxes, TheDemosLongerTitleIsShownWholeToo) {
    const QString demoTitle = QString::fromUtf8(DemoWindowTitle);
    QtPlatform platform(demoTitle);
    ExpectWholeTitle(BoxShownBy([&] { platform.ShowMessage("Programming Successful."); }),
                     demoTitle);
    auto& app = *static_cast<TApplication*>(QCoreApplication::instance());
    app.setExceptionDisplay({});
    const QString panelTitle = app.messageTitle();
    app.setMessageTitle(demoTitle);
    ExpectWholeTitle(BoxShownBy([&] { app.ShowException(QString()); }), demoTitle);
    app.setMessageTitle(panelTitle);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// A freshly built main window, shown, with every shared record at its
// program-load value; helpers to drive it with real mouse and key events.
#pragma once

#include "WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

class InteractionFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }

    // A click on the box's or radio's indicator, where every style takes it.
    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Mouse events through the window, as the window system delivers them:
    // Qt routes the press to the widget under the pointer and grabs the
    // pointer for it until the release. `p` is in `widget`'s coordinates.
    QPoint inWindow(QWidget* widget, QPoint p) { return widget->mapTo(&form(), p); }
    void windowPress(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(form().windowHandle(), b, {}, inWindow(w, p));
    }
    void windowMove(QWidget* w, QPoint p) {
        QTest::mouseMove(form().windowHandle(), inWindow(w, p));
    }
    void windowRelease(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(form().windowHandle(), b, {}, inWindow(w, p));
    }

    // A move straight to the widget, with the buttons given, at a position
    // that may be fractional.
    static void sendMove(QWidget* w, QPointF p, Qt::MouseButtons buttons) {
        QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, buttons, {});
        QApplication::sendEvent(w, &move);
    }

    static TFlashConfig::Bytes flash() { return FlashConfig.bytes(); }
};

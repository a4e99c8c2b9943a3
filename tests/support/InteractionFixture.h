// A freshly built main window, shown, with every shared record at its
// program-load value; helpers to drive it with real mouse and key events.
#pragma once

#include "Main.h"
#include "Records.h"
#include "ui_Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

class InteractionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRecords();
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        // The ticks would rewrite the servo outputs and mix labels between
        // the steps of a test; the tests that need a tick call it themselves.
        form_->Timer1()->stop();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    void TearDown() override {
        form_.reset();
        Form1 = nullptr;
        ResetRecords();
    }

    TForm1& form() { return *form_; }
    Ui::TForm1& ui() { return *form_->ui(); }

    template <typename T> T* control(const char* name) {
        T* found = form_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A click on the box's or radio's indicator, where every style takes it.
    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Mouse events through the window, as the window system delivers them:
    // Qt routes the press to the widget under the pointer and grabs the
    // pointer for it until the release. `p` is in `widget`'s coordinates.
    QPoint inWindow(QWidget* widget, QPoint p) const { return widget->mapTo(form_.get(), p); }
    void windowPress(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(form_->windowHandle(), b, {}, inWindow(w, p));
    }
    void windowMove(QWidget* w, QPoint p) {
        QTest::mouseMove(form_->windowHandle(), inWindow(w, p));
    }
    void windowRelease(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(form_->windowHandle(), b, {}, inWindow(w, p));
    }

    // A move straight to the widget, with the buttons given, at a position
    // that may be fractional.
    static void sendMove(QWidget* w, QPointF p, Qt::MouseButtons buttons) {
        QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, buttons, {});
        QApplication::sendEvent(w, &move);
    }

    static TFlashConfig::Bytes flash() { return FlashConfig.bytes(); }

private:
    std::unique_ptr<TForm1> form_;
};

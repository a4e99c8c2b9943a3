// SPDX-License-Identifier: GPL-3.0-or-later
// A freshly built main window per test, with every shared record at its
// program-load value and the timer stopped. Its device services reach no
// device, so the machine's HID devices are never looked at.
#pragma once

#include "Main.h"
#include "NoDeviceServices.h"
#include "Records.h"
#include "ui_Main.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRecords();
        form_ = std::make_unique<NoDeviceForm>();
        Form1 = form_.get();
        // The ticks would rewrite the servo outputs and mix labels between
        // the steps of a test; the tests that need a tick call it themselves
        // or start the timer.
        form_->Timer1()->stop();
    }

    void TearDown() override {
        form_.reset();
        Form1 = nullptr;
        ResetRecords();
    }

    TForm1& form() { return *form_; }
    Ui::TForm1& ui() { return *form_->ui(); }

    // A control of the window by its object name; fails the test when the
    // window has no such control.
    template <typename T> T* control(const char* name) {
        T* found = form_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no control " << name;
        return found;
    }

private:
    std::unique_ptr<TForm1> form_;
};

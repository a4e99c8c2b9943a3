// A fresh main window per test, with every shared record at its program-load
// value, and helpers to read what the live simulation shows.
#pragma once

#include "ImageBox.h"
#include "Main.h"
#include "Records.h"
#include "ServoPictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

class LiveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRecords();
        window_ = std::make_unique<TForm1>();
        Form1 = window_.get();
        // Ticks run only where a test calls Timer1Timer or starts the timer.
        window_->Timer1()->stop();
    }
    void TearDown() override {
        window_.reset();
        Form1 = nullptr;
        ResetRecords();
    }

    TForm1& form() { return *window_; }

    // A control of the window by its object name; fails the test when the
    // window has no such control.
    template <class T> T* control(const char* name) {
        T* found = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no control " << name;
        return found;
    }
    QCheckBox* box(const char* name) { return control<QCheckBox>(name); }
    QRadioButton* radio(const char* name) { return control<QRadioButton>(name); }
    QLabel* label(const char* name) { return control<QLabel>(name); }
    QSlider* slider(const char* name) { return control<QSlider>(name); }
    ImageBox* image(const char* name) { return control<ImageBox>(name); }

    ImageBox* servoImage(int slot) {
        const char* const names[] = {"Servo1Image", "Servo2Image", "Servo3Image",
                                     "Servo4Image", "Servo5Image", "Servo6Image"};
        return image(names[slot]);
    }

    // The number of the servo picture that the image shows, or -1 when it
    // shows none of them.
    static int ShownServoPicture(ImageBox* image) {
        const QImage& shown = image->picture();
        for (int k = 0; k < ServoPictureCount; ++k) {
            if (shown == ServoPicture(k)) {
                return k;
            }
        }
        return -1;
    }

private:
    std::unique_ptr<TForm1> window_;
};

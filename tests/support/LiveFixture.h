// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh main window per test, with every shared record at its program-load
// value, and helpers to read what the live simulation shows.
#pragma once

#include "ImageBox.h"
#include "ServoPictures.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>
#include <vector>

class LiveFixture : public WindowFixture {
protected:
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
    int ShownServoPicture(ImageBox* image) {
        // Drawn once per test: each lookup compares with all of them.
        if (servoPictures_.empty()) {
            for (int k = 0; k < ServoPictureCount; ++k) {
                servoPictures_.push_back(ServoPicture(k));
            }
        }
        const QImage& shown = image->picture();
        for (int k = 0; k < ServoPictureCount; ++k) {
            if (shown == servoPictures_[static_cast<std::size_t>(k)]) {
                return k;
            }
        }
        return -1;
    }

private:
    std::vector<QImage> servoPictures_;
};

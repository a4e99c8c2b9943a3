// SPDX-License-Identifier: GPL-3.0-or-later
// The 20 ms servo refresh: recompute the six outputs with the mixer, keep
// them within the servo span and show each as a servo picture.
#include "Accessibility.h"
#include "ImageBox.h"
#include "Main.h"
#include "Mixer.h"
#include "Records.h"
#include "ServoRefresh.h"
#include "ui_Main.h"

#include <QCheckBox>

void TForm1::Timer1Timer() {
    const bool tx1On = ui()->TX1_On->isChecked();
    const bool tx2On = ui()->TX2_On->isChecked();
    for (int slot = 0; slot < ServoSlotCount; ++slot) {
        ServoOutputs[static_cast<std::size_t>(slot)] = ::MixServoOutput(slot, tx1On, tx2On);
    }
    RefreshServoDisplay();
}

void TForm1::RefreshServoDisplay() {
    ImageBox* const images[ServoSlotCount] = {ui()->Servo1Image, ui()->Servo2Image,
                                              ui()->Servo3Image, ui()->Servo4Image,
                                              ui()->Servo5Image, ui()->Servo6Image};
    ShowMixPercentage();
    for (int slot = 0; slot < ServoSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        std::int16_t& out = ServoOutputs[s];
        out = LimitServoOutput(out);
        // Most ticks show the pictures already there.
        const int k = ServoPictureNumber(out);
        if (k != servoShown_[s]) {
            const ServoPictureList::Entry& picture = imageList1_.entry(static_cast<std::size_t>(k));
            images[slot]->setPicture(picture.picture, picture.transparent);
            servoShown_[s] = k;
            AnnounceValueChange(images[slot]);
        }
    }
}

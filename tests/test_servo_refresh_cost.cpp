// SPDX-License-Identifier: GPL-3.0-or-later
// What the 20 ms servo refresh costs in images: a tick whose six pictures have
// all been shown before makes no image at all, neither a copy of a picture
// nor a keyed copy for the transparent servo images, whether the pictures
// stay or change between ticks.
#include "support/LiveFixture.h"

#include "Records.h"

#include <QImage>

#include <functional>

namespace {

// Qt numbers every image it makes (a new image, a deep copy, a detach) from
// one counter; an image made here reads the next number, so two readings,
// less the one image of each reading, count the images made in between.
long long NextImageNumber() {
    return QImage(1, 1, QImage::Format_RGB32).cacheKey() >> 32;
}

class ServoRefreshCost : public LiveFixture {
protected:
    // The images made by `ticks` calls of Timer1Timer, `setUp(i)` before the
    // i-th.
    long long imagesMade(int ticks, const std::function<void(int)>& setUp) {
        const long long before = NextImageNumber();
        for (int i = 0; i < ticks; ++i) {
            setUp(i);
            form().Timer1Timer();
        }
        return NextImageNumber() - before - 1;
    }
};

TEST_F(ServoRefreshCost, TicksOverPicturesShownBeforeMakeNoImage) {
    // Aileron and elevator (slots 2 and 4) swing between two far positions:
    // two pictures in turn on each. TX2 off, so TX1 passes straight through.
    auto swing = [](int i) {
        const auto v = static_cast<std::int16_t>(i % 2 == 0 ? 3000 : -3000);
        Tx1Channels[ChAileron] = v;
        Tx1Channels[ChElevator] = static_cast<std::int16_t>(-v);
    };
    const struct {
        const char* what;
        std::function<void(int)> setUp;
    } cases[] = {
        {"sticks still", [](int) {}},
        {"sticks swinging", swing},
    };
    box("TX2_On")->setChecked(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first ticks draw each picture once, and may make images for it.
        imagesMade(2, c.setUp);
        EXPECT_EQ(imagesMade(20, c.setUp), 0);
    }
    // The swing did show other pictures: the test measured real drawing.
    swing(0);
    form().Timer1Timer();
    const int first = ShownServoPicture(servoImage(2));
    swing(1);
    form().Timer1Timer();
    EXPECT_NE(ShownServoPicture(servoImage(2)), first);
}

TEST(ImageNumbers, CountADeepCopyAndNotASharedOne) {
    // The counter the test above relies on, so that it cannot pass for want
    // of counting.
    const QImage picture = ServoPicture(50);
    const long long before = NextImageNumber();
    const QImage copy = picture.copy();
    const long long afterCopy = NextImageNumber();
    const QImage shared = picture;
    const long long afterShare = NextImageNumber();
    EXPECT_EQ(afterCopy - before - 1, 1);
    EXPECT_EQ(afterShare - afterCopy - 1, 0);
}

} // namespace

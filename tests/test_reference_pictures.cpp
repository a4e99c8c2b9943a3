// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture the window draws itself, whole, at ratios 1, 1.25, 1.5 and 2,
// against the pictures the project keeps (tests/references): the servo at
// angles upright, level and in between, the stick field with its knob, the
// logo and the window icon as a title bar paints it.
#include "PanelLook.h"
#include "Pictures.h"
#include "ServoPictures.h"
#include "support/References.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr qreal Ratios[] = {1.0, 1.25, 1.5, 2.0};

// The icon in the 16 x 16 logical pixels of a title bar or a dialog.
QImage TitleBarIcon(qreal r) {
    const int side = static_cast<int>(16 * r);
    QImage painted(side, side, QImage::Format_ARGB32_Premultiplied);
    painted.setDevicePixelRatio(r);
    painted.fill(Qt::transparent);
    QPainter p(&painted);
    PanelIcon().paint(&p, QRect(0, 0, 16, 16));
    return painted;
}

struct Drawn {
    QString name;
    std::function<QImage(qreal)> draw;
};

QImage Servo(int k, qreal r) {
    return ServoPicture(k, r);
}

TEST(ReferencePictures, EveryPictureAtEveryRatioIsItsReference) {
    // Servo 0 stands upright and 50 level; the rest turn the arm, its round
    // ends and the hub's screw slot through angles that no grid holds.
    const Drawn pictures[] = {
        {QStringLiteral("servo-0"), [](qreal r) { return Servo(0, r); }},
        {QStringLiteral("servo-12"), [](qreal r) { return Servo(12, r); }},
        {QStringLiteral("servo-25"), [](qreal r) { return Servo(25, r); }},
        {QStringLiteral("servo-50"), [](qreal r) { return Servo(50, r); }},
        {QStringLiteral("servo-63"), [](qreal r) { return Servo(63, r); }},
        {QStringLiteral("servo-88"), [](qreal r) { return Servo(88, r); }},
        {QStringLiteral("stick-field"), StickFieldPicture},
        {QStringLiteral("logo"), LogoPicture},
        {QStringLiteral("icon"), TitleBarIcon},
    };
    for (const Drawn& picture : pictures) {
        for (const qreal r : Ratios) {
            EXPECT_TRUE(LooksLikeReference(picture.draw(r), ReferenceName(picture.name, r)));
        }
    }
}

} // namespace

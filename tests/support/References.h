// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the project keeps as what the window must show
// (tests/references/NAME.png), and the comparison with them: pixel for
// pixel, every pixel of the whole picture. With TARNEL_UPDATE_REFERENCES=1
// in the environment a comparison writes the picture as the new reference
// instead (docs/development.md); look at it before committing it.
#pragma once

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

// The name a picture's reference has at device pixel ratio `ratio`:
// "servo-25" at 1.5 is "servo-25-1.5x".
QString ReferenceName(const QString& picture, qreal ratio);

// The reference as stored; a null image when there is none.
QImage Reference(const QString& name);

// Whether `shown` is the reference `name`, pixel for pixel (its device
// pixel ratio aside, which a file does not keep). A failure says how many
// pixels differ, where and by how much, and leaves the picture shown in
// reference-failures/NAME.png beside the test program.
testing::AssertionResult LooksLikeReference(const QImage& shown, const QString& name);

// Whether `shown` is `expected`, pixel for pixel, said as LooksLikeReference
// says it; `name` names what was shown.
testing::AssertionResult SamePixels(const QImage& shown, const QImage& expected,
                                    const QString& name);

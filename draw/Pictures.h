// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own pictures, drawn by code so that nothing has to be loaded
// from disk: the picture of the four stick fields and the logo. Each is
// drawn at a device pixel ratio, its lines round(ratio) device pixels wide.
#pragma once

#include <QImage>

// 200 x 200 logical pixels: white ground, a black line down column 100 and
// along row 100 (columns 1..199), and a round metal knob centred on pixel
// (100, 100). Placed at -62, -62 in a 75 x 75 stick panel the knob sits on
// (38, 38). In the image boxes' own 32-bit format, so the window's four stick
// boxes share the one picture as it is.
QImage StickFieldPicture(qreal ratio = 1.0);

// 141 x 83 logical pixels: the colour logo of the panel.
QImage LogoPicture(qreal ratio = 1.0);

inline constexpr int StickPictureSize = 200;
inline constexpr int StickKnobCentre = 100;
inline constexpr int StickKnobDiameter = 14;

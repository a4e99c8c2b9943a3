// The 101 servo pictures of ImageList1, drawn by the program itself.
#pragma once

#include <QImage>
#include <QPixmap>
#include <vector>

inline constexpr int ServoPictureWidth = 66;
inline constexpr int ServoPictureHeight = 90;
inline constexpr int ServoPictureCount = 101;

// Picture k (0..100) of 66 x 90 pixels: the servo seen from above with its
// output arm turned k * 1.8 degrees counter-clockwise from vertical, so 0 and
// 100 stand vertical, 50 horizontal, 25 and 75 on the diagonals. The arm turns
// on the hub at (33, 35). Fully opaque; the bottom-left colour (the light end
// of the background) appears in the bottom row only, so keying it out for a
// transparent image leaves the servo whole.
QImage ServoPicture(int k);
std::vector<QPixmap> MakeServoPictures();

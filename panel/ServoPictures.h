// The 101 servo pictures of ImageList1.
#pragma once

#include <QImage>
#include <QPixmap>
#include <vector>

// Picture k (0..100) of 66 x 90 pixels: the servo seen from above with its
// output arm turned k * 1.8 degrees counter-clockwise from vertical.
QImage ServoPicture(int k);
std::vector<QPixmap> MakeServoPictures();

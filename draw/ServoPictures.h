// SPDX-License-Identifier: GPL-3.0-or-later
// The 101 servo pictures of ImageList1, drawn by the program itself.
#pragma once

#include <QImage>
#include <QPixmap>
#include <array>
#include <cstddef>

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

// The window's image list of the 101 servo pictures, by index like a vector.
// A picture is drawn the first time it is asked for: the refresh only ever
// shows 25..75, and drawing all of them would hold up the window's first
// showing. The pixels are those of ServoPicture(k) whenever it is drawn.
class ServoPictureList {
public:
    static constexpr std::size_t size() { return ServoPictureCount; }
    // k must be below size().
    const QPixmap& operator[](std::size_t k) const;
    // Picture k as the image the pixmap is made from: the same pixels, copied
    // without the pixmap's conversion. The servo refresh copies one of these
    // into its scratch picture six times a tick.
    const QImage& image(std::size_t k) const;

private:
    mutable std::array<QPixmap, ServoPictureCount> pixmaps_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The 101 servo pictures of ImageList1, drawn by the program itself at the
// screen's own pixels.
#pragma once

#include <QImage>
#include <array>
#include <cstddef>

inline constexpr int ServoPictureWidth = 66;
inline constexpr int ServoPictureHeight = 90;
inline constexpr int ServoPictureCount = 101;

// Picture k (0..100), 66 x 90 logical pixels drawn at device pixel ratio
// `ratio`: the servo seen from above with its output arm turned k * 1.8
// degrees counter-clockwise from vertical, so 0 and 100 stand vertical, 50
// horizontal, 25 and 75 on the diagonals. The arm turns on the hub at
// (33, 35). Fully opaque; the bottom-left colour (the light end of the
// background) appears in the bottom row only, so keying it out for a
// transparent image leaves the servo whole. Outlines are round(ratio) device
// pixels wide, so that every edge is as wide as every other.
QImage ServoPicture(int k, qreal ratio = 1.0);

// The window's image list of the 101 servo pictures at one device pixel
// ratio, each beside its transparent version (the bottom-left colour keyed
// out), which a transparent image shows.
class ServoPictureList {
public:
    struct Entry {
        QImage picture;
        QImage transparent;
    };

    static constexpr std::size_t size() { return ServoPictureCount; }
    // The ratio the pictures are drawn at; a change drops those drawn at the
    // old one.
    void setRatio(qreal ratio);
    qreal ratio() const { return ratio_; }
    // Picture k (below size()), with its transparent version, each made
    // once, when first asked for: the refresh only ever shows 25..75, and a
    // picture with its transparent version takes about 0.5 million
    // instructions at a ratio of 1 and 1.3 million at 2, so all 101 at
    // start-up would cost two thirds of the bare form's whole start-up at 1
    // and 1.7 times it at 2 (scripts/bench).
    const Entry& entry(std::size_t k) const;
    const QImage& image(std::size_t k) const { return entry(k).picture; }

private:
    qreal ratio_ = 1.0;
    mutable std::array<Entry, ServoPictureCount> entries_;
};

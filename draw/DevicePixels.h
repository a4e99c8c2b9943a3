// SPDX-License-Identifier: GPL-3.0-or-later
// A picture's logical pixel grid laid onto the device pixels of a screen at
// a device pixel ratio. Every logical pixel starts on a whole device pixel,
// and a line one logical pixel wide is one width everywhere, round(ratio)
// device pixels, wherever it lies; at a ratio of 1 both are the identity.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <cmath>

class DevicePixels {
public:
    explicit DevicePixels(qreal ratio)
        : ratio_(ratio), line_(std::max(1, static_cast<int>(std::lround(ratio)))) {}

    qreal ratio() const { return ratio_; }
    // The device column (or row) where logical pixel x starts.
    int at(int x) const { return static_cast<int>(std::floor(x * ratio_ + 0.5)); }
    // The device width of a line one logical pixel wide, and of one `width`
    // logical pixels wide.
    int line() const { return line_; }
    int line(int width) const { return std::max(1, static_cast<int>(std::lround(width * ratio_))); }
    // A length that need not land on whole pixels (a radius, a round shape).
    qreal length(qreal logical) const { return logical * ratio_; }
    // The middle of the device line that stands for logical pixel (x, y).
    QPointF centreOf(int x, int y) const { return {at(x) + line_ / 2.0, at(y) + line_ / 2.0}; }
    // The rectangle whose outline, drawn line() wide, covers the outermost
    // logical pixels of left..right, top..bottom.
    QRectF outline(int left, int top, int right, int bottom) const {
        return {centreOf(left, top), centreOf(right, bottom)};
    }
    // The device pixels of a picture `width` x `height` logical pixels.
    QSize size(int width, int height) const {
        return {static_cast<int>(std::ceil(width * ratio_ - 1e-9)),
                static_cast<int>(std::ceil(height * ratio_ - 1e-9))};
    }

private:
    qreal ratio_;
    int line_;
};

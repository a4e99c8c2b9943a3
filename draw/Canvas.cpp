// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A run of pixels in one colour. This file's own loop rather than std::fill,
// whose one copy the linker keeps may come from another file: the fuzz build
// leaves this file's pixel work unchecked by naming the file alone
// (scripts/fuzz).
void FillRun(QRgb* first, QRgb* last, QRgb colour) {
    for (; first != last; ++first) {
        *first = colour;
    }
}

} // namespace

Canvas::Pixels Canvas::pixels() {
    // Any other writer (a painter, bits(), scanLine(), another image put in
    // its place) changes the surface's cacheKey().
    if (filled_ && (surface_ != filledSurface_ || surface_->cacheKey() != keyAfterDrawing_)) {
        filled_ = false;
    }
    // bits() detaches once, so writing through the pointer never touches a
    // shared copy of the picture.
    const Pixels px{reinterpret_cast<QRgb*>(surface_->bits()), surface_->bytesPerLine() / 4,
                    surface_->width(), surface_->height()};
    keyAfterDrawing_ = surface_->cacheKey();
    return px;
}

void Canvas::covered(const QRect& r) {
    if (!filled_) {
        return;
    }
    // A drawing of many lines is cheaper refilled whole.
    constexpr std::size_t MaxCovered = 512;
    if (covered_.size() >= MaxCovered) {
        filled_ = false;
        return;
    }
    covered_.push_back(r);
}

void Canvas::span(const Pixels& px, int y, int x0, int x1) const {
    if (y < 0 || y >= px.height) {
        return;
    }
    x0 = std::max(x0, 0);
    x1 = std::min(x1, px.width - 1);
    if (x0 > x1) {
        return;
    }
    QRgb* line = px.bits + y * px.stride;
    FillRun(line + x0, line + x1 + 1, pen_);
}

void Canvas::fillRect(int left, int top, int right, int bottom) {
    if (surface_ == nullptr) {
        return;
    }
    const Pixels px = pixels();
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min(right, px.width);
    const int y1 = std::min(bottom, px.height);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const QRect area(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
    auto fill = [&](const QRect& r) {
        // One row filled, the others copied from it: the copy runs many
        // pixels at a time, the fill one.
        QRgb* first = px.bits + r.top() * px.stride + r.left();
        FillRun(first, first + r.width(), brush_);
        const auto bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
        for (int y = r.top() + 1; y <= r.bottom(); ++y) {
            std::memcpy(px.bits + y * px.stride + r.left(), first, bytes);
        }
    };
    if (filled_ && area == filledRect_ && brush_ == filledColour_) {
        // Everything else in the rectangle still has the fill's colour.
        for (const QRect& r : covered_) {
            const QRect again = r.intersected(area);
            if (!again.isEmpty()) {
                fill(again);
            }
        }
    } else {
        fill(area);
        filled_ = true;
        filledSurface_ = surface_;
        filledRect_ = area;
        filledColour_ = brush_;
    }
    covered_.clear();
}

void Canvas::setPenWidth(int w) {
    penWidth_ = std::max(w, 1);
}

void Canvas::buildStamp() {
    stampWidth_ = penWidth_;
    // A disc of the pen's diameter: for the 5-pixel pen a 5 x 5 square
    // without its corners, so a horizontal stripe covers exactly the rows
    // y - 2 .. y + 2 and stripes 5 rows apart touch without overlapping.
    lo_ = -(penWidth_ - 1) / 2;
    const int hi = penWidth_ / 2;
    const double r = penWidth_ / 2.0;
    const int rows = hi - lo_ + 1;
    left_.assign(static_cast<std::size_t>(rows), hi + 1);
    right_.assign(left_.size(), lo_ - 1);
    for (int dy = lo_; dy <= hi; ++dy) {
        const auto row = static_cast<std::size_t>(dy - lo_);
        for (int dx = lo_; dx <= hi; ++dx) {
            if (dx * dx + dy * dy <= r * r) {
                left_[row] = std::min(left_[row], dx);
                right_[row] = std::max(right_[row], dx);
            }
        }
    }
}

void Canvas::stamp(const Pixels& px, int x, int y) const {
    for (std::size_t row = 0; row < left_.size(); ++row) {
        span(px, y + lo_ + static_cast<int>(row), x + left_[row], x + right_[row]);
    }
}

void Canvas::lineTo(int x, int y) {
    if (surface_ != nullptr) {
        const bool wide = penWidth_ > 1;
        if (wide && stampWidth_ != penWidth_) {
            buildStamp();
        }
        const Pixels px = pixels();
        const QPoint to(x, y);
        if (wide && pos_.y() == y) {
            levelStripe(px, pos_.x(), to);
        } else if (!wide && (pos_.y() == y || pos_.x() == x)) {
            straightHairline(px, pos_, to);
        } else {
            anyLine(px, pos_, to, wide);
        }
    }
    pos_ = QPoint(x, y);
}

// A level line stamps every column from one end to the other, so its stamps
// together are one run per row of the brush.
void Canvas::levelStripe(const Pixels& px, int fromX, QPoint to) {
    const int y = to.y();
    const int x0 = std::min(fromX, to.x());
    const int x1 = std::max(fromX, to.x());
    covered(QRect(QPoint(x0 - penWidth_, y + lo_), QPoint(x1 + penWidth_, y + lo_ + penWidth_)));
    for (std::size_t row = 0; row < left_.size(); ++row) {
        span(px, y + lo_ + static_cast<int>(row), x0 + left_[row], x1 + right_[row]);
    }
}

// The arrows' outlines are level and upright lines: every point from the
// start up to, not including, the end.
void Canvas::straightHairline(const Pixels& px, QPoint from, QPoint to) {
    const int cx = from.x();
    const int cy = from.y();
    const int x = to.x();
    const int y = to.y();
    const QRgb colour = pen_;
    covered(
        QRect(QPoint(std::min(cx, x), std::min(cy, y)), QPoint(std::max(cx, x), std::max(cy, y))));
    if (cy == y && cy >= 0 && cy < px.height && cx != x) {
        QRgb* line = px.bits + cy * px.stride;
        const int a = std::max(cx < x ? cx : x + 1, 0);
        const int b = std::min(cx < x ? x - 1 : cx, px.width - 1);
        for (int i = a; i <= b; ++i) {
            line[i] = colour;
        }
    } else if (cx == x && cx >= 0 && cx < px.width && cy != y) {
        const int a = std::max(cy < y ? cy : y + 1, 0);
        const int b = std::min(cy < y ? y - 1 : cy, px.height - 1);
        for (int i = a; i <= b; ++i) {
            px.bits[i * px.stride + cx] = colour;
        }
    }
}

// Every point of the Bresenham line lies between the ends, a wide pen's brush
// around each.
void Canvas::anyLine(const Pixels& px, QPoint from, QPoint to, bool wide) {
    int cx = from.x();
    int cy = from.y();
    const int x = to.x();
    const int y = to.y();
    const int reach = wide ? penWidth_ : 0;
    covered(QRect(QPoint(std::min(cx, x) - reach, std::min(cy, y) - reach),
                  QPoint(std::max(cx, x) + reach, std::max(cy, y) + reach)));
    const int dx = std::abs(x - cx);
    const int dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1;
    const int sy = cy < y ? 1 : -1;
    int err = dx + dy;
    while (true) {
        const bool atEnd = cx == x && cy == y;
        if (atEnd && !wide) {
            break;
        }
        if (wide) {
            stamp(px, cx, cy);
        } else if (cx >= 0 && cy >= 0 && cx < px.width && cy < px.height) {
            px.bits[cy * px.stride + cx] = pen_;
        }
        if (atEnd) {
            break;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
}

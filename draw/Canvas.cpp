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

void Canvas::begin() {
    // Any other writer (a painter, bits(), scanLine(), another image put in
    // its place) changes the surface's cacheKey().
    if (filled_ && surface_->cacheKey() != keyAfterDrawing_) {
        filled_ = false;
    }
    if (surface_->devicePixelRatio() != d_.ratio()) {
        d_ = DevicePixels(surface_->devicePixelRatio());
    }
    // Made for a wide pen's width when a line first needs it: the diagram
    // switches between its 1- and 5-pixel pens all the time.
    if (penWidth_ > 1 && (brushPen_ != penWidth_ || brushRatio_ != d_.ratio())) {
        makeBrush();
    }
    bits_ = reinterpret_cast<QRgb*>(surface_->bits());
    stride_ = surface_->bytesPerLine() / 4;
    keyAfterDrawing_ = surface_->cacheKey();
}

void Canvas::covered(QPoint from, QPoint to) {
    if (!filled_) {
        return;
    }
    // A drawing of many lines is cheaper refilled whole.
    constexpr std::size_t MaxCovered = 512;
    if (covered_.size() >= MaxCovered) {
        filled_ = false;
        return;
    }
    // The brush reaches at most its size from either end's device pixel.
    const int reach = std::max(d_.line(penWidth_), d_.line());
    const QPoint a = device(from);
    const QPoint b = device(to);
    covered_.emplace_back(QPoint(std::min(a.x(), b.x()) - reach, std::min(a.y(), b.y()) - reach),
                          QPoint(std::max(a.x(), b.x()) + reach, std::max(a.y(), b.y()) + reach));
}

void Canvas::span(int y, int x0, int x1) {
    if (y < 0 || y >= surface_->height()) {
        return;
    }
    x0 = std::max(x0, 0);
    x1 = std::min(x1, surface_->width() - 1);
    if (x0 > x1) {
        return;
    }
    QRgb* line = bits_ + y * stride_;
    FillRun(line + x0, line + x1 + 1, pen_);
}

void Canvas::fillRect(int left, int top, int right, int bottom) {
    begin();
    const int x0 = std::max(d_.at(left), 0);
    const int y0 = std::max(d_.at(top), 0);
    const int x1 = std::min(d_.at(right), surface_->width());
    const int y1 = std::min(d_.at(bottom), surface_->height());
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const QRect area(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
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
        filledRect_ = area;
        filledColour_ = brush_;
    }
    covered_.clear();
}

void Canvas::fill(const QRect& r) {
    // One row filled, the others copied from it: the copy runs many pixels
    // at a time, the fill one.
    QRgb* first = bits_ + r.top() * stride_ + r.left();
    FillRun(first, first + r.width(), brush_);
    const auto bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
    for (int y = r.top() + 1; y <= r.bottom(); ++y) {
        std::memcpy(bits_ + y * stride_ + r.left(), first, bytes);
    }
}

void Canvas::setPenWidth(int w) {
    penWidth_ = std::max(w, 1);
}

void Canvas::makeBrush() {
    const int line = d_.line();
    const int size = d_.line(penWidth_);
    brushPen_ = penWidth_;
    brushRatio_ = d_.ratio();
    // The brush is centred on the middle of the point's device line.
    stamp_.top = (line - size) / 2 - ((line - size) % 2 != 0 ? 1 : 0);
    stamp_.left.assign(static_cast<std::size_t>(size), size);
    stamp_.right.assign(static_cast<std::size_t>(size), -1);
    const double r = size / 2.0;
    for (int row = 0; row < size; ++row) {
        const double dy = row + 0.5 - r;
        for (int col = 0; col < size; ++col) {
            const double dx = col + 0.5 - r;
            if (dx * dx + dy * dy <= r * r) {
                const auto i = static_cast<std::size_t>(row);
                stamp_.left[i] = std::min(stamp_.left[i], col + stamp_.top);
                stamp_.right[i] = std::max(stamp_.right[i], col + stamp_.top);
            }
        }
    }
}

void Canvas::stamp(QPoint device) {
    for (std::size_t row = 0; row < stamp_.left.size(); ++row) {
        span(device.y() + stamp_.top + static_cast<int>(row), device.x() + stamp_.left[row],
             device.x() + stamp_.right[row]);
    }
}

void Canvas::square(QPoint device) {
    const int line = d_.line();
    for (int row = 0; row < line; ++row) {
        span(device.y() + row, device.x(), device.x() + line - 1);
    }
}

void Canvas::lineTo(int x, int y) {
    begin();
    const QPoint to(x, y);
    covered(pos_, to);
    const bool wide = penWidth_ > 1;
    if (wide && pos_.y() == y) {
        levelStripe(pos_, to);
    } else if (!wide && (pos_.y() == y || pos_.x() == x)) {
        straightHairline(pos_, to);
    } else {
        anyLine(pos_, to, wide);
    }
    pos_ = to;
}

// A level line stamps every column from one end to the other, so its stamps
// together are one run per row of the brush.
void Canvas::levelStripe(QPoint from, QPoint to) {
    const int x0 = d_.at(std::min(from.x(), to.x()));
    const int x1 = d_.at(std::max(from.x(), to.x()));
    const int y = d_.at(to.y());
    for (std::size_t row = 0; row < stamp_.left.size(); ++row) {
        span(y + stamp_.top + static_cast<int>(row), x0 + stamp_.left[row], x1 + stamp_.right[row]);
    }
}

// The arrows' outlines are level and upright lines: every point from the
// start up to, not including, the end, each one line wide.
void Canvas::straightHairline(QPoint from, QPoint to) {
    if (from == to) {
        return;
    }
    const int line = d_.line();
    // The first and last logical pixel painted.
    const QPoint step(to.x() > from.x() ? 1 : (to.x() < from.x() ? -1 : 0),
                      to.y() > from.y() ? 1 : (to.y() < from.y() ? -1 : 0));
    const QPoint last = to - step;
    const QPoint a = device(QPoint(std::min(from.x(), last.x()), std::min(from.y(), last.y())));
    const QPoint b = device(QPoint(std::max(from.x(), last.x()), std::max(from.y(), last.y())));
    for (int row = a.y(); row < b.y() + line; ++row) {
        span(row, a.x(), b.x() + line - 1);
    }
}

void Canvas::anyLine(QPoint from, QPoint to, bool wide) {
    QPoint p = device(from);
    const QPoint end = device(to);
    const int dx = std::abs(end.x() - p.x());
    const int dy = -std::abs(end.y() - p.y());
    const int sx = p.x() < end.x() ? 1 : -1;
    const int sy = p.y() < end.y() ? 1 : -1;
    int err = dx + dy;
    while (true) {
        const bool atEnd = p == end;
        if (atEnd && !wide) {
            break;
        }
        if (wide) {
            stamp(p);
        } else {
            square(p);
        }
        if (atEnd) {
            break;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.rx() += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.ry() += sy;
        }
    }
}

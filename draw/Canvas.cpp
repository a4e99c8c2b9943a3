// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

inline void Canvas::span(int y, int x0, int x1) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_ - 1);
    if (y < 0 || y >= height_ || x0 > x1) {
        return;
    }
    QRgb* row = bits_ + y * stride_;
    std::fill(row + x0, row + x1 + 1, pen_);
}

inline void Canvas::column(int x, int y0, int y1) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height_ - 1);
    if (x < 0 || x >= width_ || y0 > y1) {
        return;
    }
    QRgb* pixel = bits_ + y0 * stride_ + x;
    for (int y = y0; y <= y1; ++y, pixel += stride_) {
        *pixel = pen_;
    }
}

void Canvas::begin() {
    if (surface_->devicePixelRatio() != d_.ratio()) {
        d_ = DevicePixels(surface_->devicePixelRatio());
    }
    bits_ = reinterpret_cast<QRgb*>(surface_->bits());
    stride_ = surface_->bytesPerLine() / 4;
    width_ = surface_->width();
    height_ = surface_->height();
}

void Canvas::end() {
    bits_ = nullptr;
    stride_ = 0;
    width_ = 0;
    height_ = 0;
}

void Canvas::fillRect(int left, int top, int right, int bottom) {
    // Qt's fill, in device pixels: the painter's scale to the surface's ratio
    // undone, so that each edge lies where DevicePixels puts it.
    const int x0 = d_.at(left);
    const int y0 = d_.at(top);
    QPainter p(surface_);
    p.setTransform(QTransform::fromScale(1.0 / d_.ratio(), 1.0 / d_.ratio()));
    p.fillRect(QRect(x0, y0, d_.at(right) - x0, d_.at(bottom) - y0), QColor::fromRgb(brush_));
}

void Canvas::setPenWidth(int w) {
    penWidth_ = std::max(w, 1);
}

namespace {

// The columns 0..size-1 of a disc size pixels across whose centres lie
// within it, in its row `row`, run from the returned one to size - 1 less
// it.
int RoundInset(int size, int row) {
    const double r = size / 2.0;
    const double dy = row + 0.5 - r;
    int col = 0;
    while ((col + 0.5 - r) * (col + 0.5 - r) + dy * dy > r * r) {
        ++col;
    }
    return col;
}

} // namespace

int Canvas::brushTop() const {
    const int gap = d_.line() - brushSize();
    return gap / 2 - (gap % 2 != 0 ? 1 : 0);
}

void Canvas::stamp(QPoint device) {
    const int size = brushSize();
    const int top = brushTop();
    for (int row = 0; row < size; ++row) {
        const int inset = RoundInset(size, row);
        span(device.y() + top + row, device.x() + top + inset, device.x() + top + size - 1 - inset);
    }
}

void Canvas::square(QPoint device) {
    const int x0 = std::max(device.x(), 0);
    const int y0 = std::max(device.y(), 0);
    const int x1 = std::min(device.x() + d_.line(), width_);
    const int y1 = std::min(device.y() + d_.line(), height_);
    for (int y = y0; y < y1; ++y) {
        std::fill(bits_ + y * stride_ + x0, bits_ + y * stride_ + x1, pen_);
    }
}

void Canvas::lineTo(int x, int y) {
    const QPoint to(x, y);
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
    const int size = brushSize();
    const int top = brushTop();
    for (int row = 0; row < size; ++row) {
        const int inset = RoundInset(size, row);
        span(y + top + row, x0 + top + inset, x1 + top + size - 1 - inset);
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
    // Row by row for a level line, column by column for an upright one.
    for (int i = 0; i < line; ++i) {
        if (step.y() == 0) {
            span(a.y() + i, a.x(), b.x() + line - 1);
        } else {
            column(a.x() + i, a.y(), b.y() + line - 1);
        }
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"

#include <algorithm>
#include <cstdlib>

void Canvas::begin() {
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
    width_ = surface_->width();
    height_ = surface_->height();
}

void Canvas::fillRect(int left, int top, int right, int bottom) {
    begin();
    const int x0 = std::max(d_.at(left), 0);
    const int y0 = std::max(d_.at(top), 0);
    const int x1 = std::min(d_.at(right), width_);
    const int y1 = std::min(d_.at(bottom), height_);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // Qt's own fill, on the rectangle's pixels seen as an image of their own.
    QImage pixels(reinterpret_cast<uchar*>(bits_ + y0 * stride_ + x0), x1 - x0, y1 - y0,
                  stride_ * static_cast<qsizetype>(sizeof(QRgb)), surface_->format());
    pixels.fill(brush_);
}

// The lines' pixels are written by this file's own loop, so that the fuzz
// build can leave the canvas's pixel work unchecked by naming this file
// alone (scripts/fuzz).
void Canvas::block(int x0, int y0, int x1, int y1) {
    const QRgb colour = pen_;
    const int left = std::max(x0, 0);
    const int right = std::min(x1, width_ - 1);
    const int top = std::max(y0, 0);
    const int bottom = std::min(y1, height_ - 1);
    if (left > right) {
        return;
    }
    QRgb* line = bits_ + top * stride_;
    for (int y = top; y <= bottom; ++y, line += stride_) {
        for (int x = left; x <= right; ++x) {
            line[x] = colour;
        }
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
    block(device.x(), device.y(), device.x() + line - 1, device.y() + line - 1);
}

void Canvas::lineTo(int x, int y) {
    begin();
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
    block(a.x(), a.y(), b.x() + line - 1, b.y() + line - 1);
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

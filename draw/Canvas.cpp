// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"

#include <algorithm>
#include <cstdlib>

Canvas::Target::Target(QImage& surface)
    : d(surface.devicePixelRatio()), bits(surface.bits()), stride(surface.bytesPerLine()),
      width(surface.width()), height(surface.height()) {
    Q_ASSERT(surface.isNull() || surface.depth() == 32);
}

void Canvas::span(const Target& t, int y, int x0, int x1) const {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, t.width - 1);
    if (y < 0 || y >= t.height || x0 > x1) {
        return;
    }
    auto* row = reinterpret_cast<QRgb*>(t.bits + y * t.stride);
    std::fill(row + x0, row + x1 + 1, pen_);
}

void Canvas::column(const Target& t, int x, int y0, int y1) const {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, t.height - 1);
    if (x < 0 || x >= t.width) {
        return;
    }
    for (int y = y0; y <= y1; ++y) {
        reinterpret_cast<QRgb*>(t.bits + y * t.stride)[x] = pen_;
    }
}

void Canvas::fillRect(int left, int top, int right, int bottom) {
    const Target t(surface_);
    const int x0 = std::max(t.d.at(left), 0);
    const int y0 = std::max(t.d.at(top), 0);
    const int x1 = std::min(t.d.at(right), t.width);
    const int y1 = std::min(t.d.at(bottom), t.height);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // Qt's own fill, on an image over the rectangle's pixels.
    QImage(t.bits + y0 * t.stride + x0 * qsizetype{sizeof(QRgb)}, x1 - x0, y1 - y0, t.stride,
           surface_.format())
        .fill(brush_);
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

// The device pixel where logical pixel `logical` starts.
QPoint Device(const DevicePixels& d, QPoint logical) {
    return {d.at(logical.x()), d.at(logical.y())};
}

} // namespace

void Canvas::stamp(const Target& t, QPoint device) {
    const int size = t.d.line(penWidth_);
    const int gap = t.d.line() - size;
    const int top = gap / 2 - (gap % 2 != 0 ? 1 : 0);
    for (int row = 0; row < size; ++row) {
        const int inset = RoundInset(size, row);
        span(t, device.y() + top + row, device.x() + top + inset,
             device.x() + top + size - 1 - inset);
    }
}

void Canvas::square(const Target& t, QPoint device) {
    const int line = t.d.line();
    for (int y = device.y(); y < device.y() + line; ++y) {
        span(t, y, device.x(), device.x() + line - 1);
    }
}

void Canvas::lineTo(int x, int y) {
    const Target t(surface_);
    const QPoint to(x, y);
    const bool wide = penWidth_ > 1;
    if (wide && pos_.y() == y) {
        levelStripe(t, pos_, to);
    } else if (!wide && (pos_.y() == y || pos_.x() == x)) {
        straightHairline(t, pos_, to);
    } else {
        anyLine(t, pos_, to, wide);
    }
    pos_ = to;
}

// A level line stamps every column from one end to the other, so its stamps
// together are one run per row of the brush. Kept for the guard on Redraw:
// the diagram's stripes stamped point by point took Redraw from 75 K to
// 144 K instructions at 1x (6.6 times one fill, against 3.5) and to 493 K
// at 2x (6.4 times).
void Canvas::levelStripe(const Target& t, QPoint from, QPoint to) {
    const int x0 = t.d.at(std::min(from.x(), to.x()));
    const int x1 = t.d.at(std::max(from.x(), to.x()));
    const int y = t.d.at(to.y());
    const int size = t.d.line(penWidth_);
    const int gap = t.d.line() - size;
    const int top = gap / 2 - (gap % 2 != 0 ? 1 : 0);
    for (int row = 0; row < size; ++row) {
        const int inset = RoundInset(size, row);
        span(t, y + top + row, x0 + top + inset, x1 + top + size - 1 - inset);
    }
}

// The arrows' outlines are level and upright lines: every logical pixel
// from the start up to, not including, the end, each one line() square. At
// a ratio of 1 the general line paints the same pixels; at any other it
// steps device pixels and leaves out only the last device pixel, not the
// last logical one, so the outlines would end one device pixel later.
void Canvas::straightHairline(const Target& t, QPoint from, QPoint to) {
    if (from == to) {
        return;
    }
    const int line = t.d.line();
    // The first and last logical pixel painted.
    const QPoint step(to.x() > from.x() ? 1 : (to.x() < from.x() ? -1 : 0),
                      to.y() > from.y() ? 1 : (to.y() < from.y() ? -1 : 0));
    const QPoint last = to - step;
    const QPoint a =
        Device(t.d, QPoint(std::min(from.x(), last.x()), std::min(from.y(), last.y())));
    const QPoint b =
        Device(t.d, QPoint(std::max(from.x(), last.x()), std::max(from.y(), last.y())));
    // Row by row for a level line, column by column for an upright one.
    for (int i = 0; i < line; ++i) {
        if (step.y() == 0) {
            span(t, a.y() + i, a.x(), b.x() + line - 1);
        } else {
            column(t, a.x() + i, a.y(), b.y() + line - 1);
        }
    }
}

void Canvas::anyLine(const Target& t, QPoint from, QPoint to, bool wide) {
    QPoint p = Device(t.d, from);
    const QPoint end = Device(t.d, to);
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
            stamp(t, p);
        } else {
            square(t, p);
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

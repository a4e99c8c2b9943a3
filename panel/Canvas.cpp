/*
 * Draws filled rectangles and lines straight into the 32-bit pixels of a surface. A line walks
 * from the current pen position to its end point, plotting single pixels or stamping discs, and
 * leaves the position there so that calls chain into an outline. Pixels outside the surface are
 * dropped.
 */
#include "Canvas.h"

#include <algorithm>
#include <cstdlib>

void Canvas::fillRect(int left, int top, int right, int bottom) {
    if (surface_ == nullptr) {
        return;
    }
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min(right, surface_->width());
    const int y1 = std::min(bottom, surface_->height());
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(surface_->scanLine(y));
        // The right and bottom edges are exclusive. A rectangle clipped to nothing has x1 below
        // x0, and the max turns that into an empty range.
        std::fill(line + x0, line + std::max(x0, x1), brush_);
    }
}

void Canvas::plot(int x, int y) {
    if (x < 0 || y < 0 || x >= surface_->width() || y >= surface_->height()) {
        return;
    }
    reinterpret_cast<QRgb*>(surface_->scanLine(y))[x] = pen_;
}

void Canvas::stamp(int x, int y) {
    // A disc of the pen's diameter: for the 5-pixel pen a 5 x 5 square
    // without its corners, so a horizontal stripe covers exactly the rows
    // y - 2 .. y + 2 and stripes 5 rows apart touch without overlapping.
    const int lo = -(penWidth_ - 1) / 2;
    // An even width puts its extra pixel right and below: width 4 spans -1..2.
    const int hi = penWidth_ / 2;
    const double r = penWidth_ / 2.0;
    for (int dy = lo; dy <= hi; ++dy) {
        for (int dx = lo; dx <= hi; ++dx) {
            if (dx * dx + dy * dy <= r * r) {
                plot(x + dx, y + dy);
            }
        }
    }
}

void Canvas::lineTo(int x, int y) {
    if (surface_ != nullptr) {
        (void)surface_->bits(); // detach once, before writing through scanLine
        int cx = pos_.x();
        int cy = pos_.y();
        const int dx = std::abs(x - cx);
        const int dy = -std::abs(y - cy);
        const int sx = cx < x ? 1 : -1;
        const int sy = cy < y ? 1 : -1;
        int err = dx + dy;
        const bool wide = penWidth_ > 1;
        while (true) {
            const bool atEnd = cx == x && cy == y;
            // A one-pixel line leaves out its end point: (0,0) to (3,0) plots x = 0, 1, 2.
            if (atEnd && !wide) {
                break;
            }
            if (wide) {
                stamp(cx, cy);
            } else {
                plot(cx, cy);
            }
            if (atEnd) {
                break;
            }
            // Both tests use the same e2, so one pass can step diagonally: (0,0) to (4,2) visits
            // (1,1), (2,1), (3,2).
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
    pos_ = QPoint(x, y);
}

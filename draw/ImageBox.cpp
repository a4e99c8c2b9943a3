// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageBox.h"

#include "DevicePixels.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

QImage& ImageBox::picture() {
    const qreal ratio = devicePixelRatioF();
    const QSize logical = size().expandedTo(QSize(1, 1));
    const QSize wanted = DevicePixels(ratio).size(logical.width(), logical.height());
    if (picture_.isNull() || picture_.size() != wanted || picture_.devicePixelRatio() != ratio) {
        QImage fresh(wanted, QImage::Format_RGB32);
        fresh.setDevicePixelRatio(ratio);
        fresh.fill(palette().color(QPalette::Window));
        if (!picture_.isNull()) {
            QPainter p(&fresh);
            p.drawImage(0, 0, picture_);
        }
        picture_ = fresh;
    }
    return picture_;
}

void ImageBox::pictureChanged() {
    keyed_ = QImage();
    update();
}

void ImageBox::setPicture(const QImage& image) {
    picture_ = image.convertToFormat(QImage::Format_RGB32);
    pictureChanged();
}

void ImageBox::drawAt00(const QImage& image, const QImage& keyed) {
    QImage& target = picture();
    if (image.size() == target.size() && image.format() == target.format() &&
        image.devicePixelRatio() == target.devicePixelRatio()) {
        // Drawn whole over the surface, the image leaves a pixel copy of
        // itself, which a shared copy is until the next drawing on it. The
        // very picture the surface already shares changes nothing: the servo
        // refresh draws every 20 ms, mostly the picture already there, and
        // a repaint of each would take most of the idle panel's CPU
        // (scripts/bench, "idle panel CPU over 10 s").
        if (target.cacheKey() == image.cacheKey()) {
            return;
        }
        target = image;
    } else {
        QPainter p(&target);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image);
    }
    keyed_ = QImage();
    // The keyed copy stands for the surface only when the image covered it.
    if (!keyed.isNull() && image.size() == target.size()) {
        keyed_ = keyed;
        keyedFor_ = target.cacheKey();
    }
    update();
}

void ImageBox::setTransparent(bool on) {
    transparent_ = on;
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    pictureChanged();
}

QSize ImageBox::sizeHint() const {
    return picture_.isNull() ? QSize(16, 16) : picture_.deviceIndependentSize().toSize();
}

namespace {

// `image` over the region, at a ratio of 1 in bands of at most 64 rows:
// where the region is not one rectangle (labels lie over the diagram) Qt
// blends the image row by row, and from 96 rows on it hands the rows to a
// pool of threads, which the first paint would start. A band blends the same
// rows the same way, so the pixels are the same. At other ratios the
// pictures' own antialiased drawing starts that pool anyway, and a band's
// edge could fall between device pixels, so the image goes whole.
void DrawInBands(QPainter& p, const QRegion& region, const QImage& image) {
    if (image.devicePixelRatio() != 1.0) {
        // At the picture's own ratio the painter maps it 1:1 onto device
        // pixels.
        p.drawImage(0, 0, image);
        return;
    }
    constexpr int Band = 64;
    for (const QRect& r : region) {
        for (int top = r.top(); top <= r.bottom(); top += Band) {
            const QRect band(r.left(), top, r.width(), std::min(Band, r.bottom() + 1 - top));
            p.drawImage(band.topLeft(), image, band);
        }
    }
}

} // namespace

void ImageBox::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        return;
    }
    QPainter p(this);
    if (!transparent_) {
        DrawInBands(p, event->region(), picture_);
    } else if (!keyed_.isNull() && keyedFor_ == picture_.cacheKey()) {
        DrawInBands(p, event->region(), keyed_);
    } else {
        DrawInBands(p, event->region(), KeyedPicture(picture_));
    }
}

QImage KeyedPicture(const QImage& picture) {
    if (picture.isNull()) {
        return picture;
    }
    QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = shown.width();
    const int height = shown.height();
    const QRgb key = shown.pixel(0, height - 1) | 0xFF000000u;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        std::replace_if(
            line, line + width, [key](QRgb c) { return (c | 0xFF000000u) == key; }, QRgb(0));
    }
    // Every pixel is now either opaque or all zero, which reads the same
    // premultiplied; in that format a paint blends it without converting it
    // first.
    shown.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return shown;
}

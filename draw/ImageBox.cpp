// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageBox.h"

#include "DevicePixels.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

void ImageBox::fitSurface() {
    const qreal ratio = devicePixelRatioF();
    const QSize logical = size().expandedTo(QSize(1, 1));
    const QSize wanted = DevicePixels(ratio).size(logical.width(), logical.height());
    if (picture_.size() != wanted || picture_.devicePixelRatio() != ratio) {
        picture_ = QImage(wanted, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(palette().color(QPalette::Window));
    }
}

void ImageBox::setPicture(const QImage& image, const QImage& keyed) {
    picture_ = image.convertToFormat(QImage::Format_RGB32);
    keyed_ = keyed;
    keyedFor_ = picture_.cacheKey();
    update();
}

void ImageBox::setTransparent(bool on) {
    transparent_ = on;
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    update();
}

QSize ImageBox::sizeHint() const {
    return picture_.isNull() ? QSize(16, 16) : picture_.deviceIndependentSize().toSize();
}

void ImageBox::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        return;
    }
    const bool keyedAsShown = !keyed_.isNull() && keyedFor_ == picture_.cacheKey();
    const QImage& shown =
        !transparent_ ? picture_ : (keyedAsShown ? keyed_ : KeyedPicture(picture_));
    // Rectangle by rectangle, because the panel keeps to one thread: over a
    // region of many (the frames above the diagram cut into its top rows),
    // Qt 6.4 blends an image span by span, in threads of its own pool from
    // 96 spans on (one drawImage of the diagram's region started three);
    // clipped to one rectangle it copies on this thread.
    QPainter p(this);
    const QRegion& region = event->region();
    if (region.rectCount() == 1) {
        p.drawImage(0, 0, shown);
        return;
    }
    for (const QRect& r : region) {
        p.setClipRect(r);
        p.drawImage(0, 0, shown);
    }
}

QImage KeyedPicture(const QImage& picture) {
    if (picture.isNull()) {
        return picture;
    }
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    // Every pixel comes out either opaque or all zero, which reads the same
    // premultiplied; in that format a paint blends it without converting it
    // first.
    QImage shown(width, height, QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(source.devicePixelRatio());
    const QRgb opaque = 0xFF000000u;
    const QRgb key = source.pixel(0, height - 1) | opaque;
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(shown.scanLine(y));
        std::transform(from, from + width, to,
                       [key](QRgb c) { return (c | opaque) == key ? QRgb(0) : (c | opaque); });
    }
    return shown;
}

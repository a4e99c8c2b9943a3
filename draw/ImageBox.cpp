// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageBox.h"

#include <QPaintEvent>
#include <QPainter>

#include <QHash>

#include <algorithm>

namespace {

// The keyed copies of the images drawn whole into transparent controls, by
// the image's cacheKey(), which changes whenever the image does. The servo
// refresh only ever draws its 51 pictures, so keying each once takes the
// keying out of every repaint while a stick moves. Bounded all the same, for
// callers that draw ever new images.
const QImage& KeyedCopy(const QImage& image) {
    static QHash<qint64, QImage> keyed;
    constexpr qsizetype Limit = 256;
    const auto found = keyed.constFind(image.cacheKey());
    if (found != keyed.constEnd()) {
        return *found;
    }
    if (keyed.size() >= Limit) {
        keyed.clear();
    }
    return *keyed.insert(image.cacheKey(), KeyedPicture(image));
}

} // namespace

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

QImage& ImageBox::picture() {
    // The caller may draw on the surface through the reference.
    shown_ = QImage();
    return surface();
}

QImage& ImageBox::surface() {
    if (picture_.isNull() || picture_.size() != size()) {
        QImage fresh(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        fresh.fill(palette().color(QPalette::Window));
        if (!picture_.isNull()) {
            QPainter p(&fresh);
            p.drawImage(0, 0, picture_);
        }
        picture_ = fresh;
    }
    return picture_;
}

void ImageBox::setPicture(const QImage& image) {
    picture_ = image.convertToFormat(QImage::Format_RGB32);
    shown_ = QImage();
    update();
}

void ImageBox::drawAt00(const QImage& image) {
    // The surface keeps the key it had after the last draw only while it is
    // that very image, of the size it had then: with the control still that
    // size, surface() would hand it back unchanged, so it need not be asked.
    // A null image has key 0, which no drawn image has.
    if (drawnKey_ != 0 && size() == sizeAfterDraw_ && image.cacheKey() == drawnKey_ &&
        picture_.cacheKey() == surfaceKeyAfterDraw_) {
        return;
    }
    QImage& target = surface();
    QPainter p(&target);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image);
    p.end();
    drawnKey_ = image.cacheKey();
    surfaceKeyAfterDraw_ = target.cacheKey();
    sizeAfterDraw_ = target.size();
    shown_ = QImage();
    // An image of the surface's own format and size drawn at (0, 0) with the
    // source mode leaves the surface a pixel copy of it, and so keys the same.
    if (transparent_ && image.size() == target.size() && image.format() == target.format()) {
        shown_ = KeyedCopy(image);
        shownKey_ = surfaceKeyAfterDraw_;
    }
    update();
}

void ImageBox::setTransparent(bool on) {
    transparent_ = on;
    shown_ = QImage();
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    update();
}

QSize ImageBox::sizeHint() const {
    return picture_.isNull() ? QSize(16, 16) : picture_.size();
}

void ImageBox::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        return;
    }
    if (transparent_ && (shown_.isNull() || shownKey_ != picture_.cacheKey())) {
        shown_ = KeyedPicture(picture_);
        shownKey_ = picture_.cacheKey();
    }
    const QImage& image = transparent_ ? shown_ : picture_;
    // In bands of at most 64 rows: where the region is not one rectangle
    // (labels lie over the diagram) Qt blends the image row by row, and from
    // 96 rows on it hands the rows to a pool of threads, which the diagram's
    // first paint would start. A band blends the same rows the same way, so
    // the pixels are the same.
    constexpr int Band = 64;
    QPainter p(this);
    for (const QRect& r : event->region()) {
        for (int top = r.top(); top <= r.bottom(); top += Band) {
            const QRect band(r.left(), top, r.width(), std::min(Band, r.bottom() + 1 - top));
            p.drawImage(band.topLeft(), image, band);
        }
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

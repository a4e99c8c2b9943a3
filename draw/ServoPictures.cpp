// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServoPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// The centre of pixel (33, 35), so the arm stands sharp when it is vertical or
// horizontal.
constexpr QPointF Hub(33.5, 35.5);

// The colour num/den of the way from a to b, each channel rounded.
QRgb BlendColours(QRgb a, QRgb b, int num, int den) {
    auto lerp = [&](int x, int y) { return x + ((y - x) * num + den / 2) / den; };
    return qRgb(lerp(qRed(a), qRed(b)), lerp(qGreen(a), qGreen(b)), lerp(qBlue(a), qBlue(b)));
}

void DrawBackground(QImage& img) {
    // Dark navy at the top to light blue at the bottom; red and green rise on
    // every row, so no two rows share a colour.
    const QRgb top = qRgb(8, 37, 77);
    const QRgb bottom = qRgb(121, 170, 235);
    const int last = img.height() - 1;
    for (int y = 0; y <= last; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(line, line + img.width(), BlendColours(top, bottom, y, last));
    }
}

void DrawBody(QPainter& p) {
    const QColor body(52, 38, 112);
    const QColor edge(30, 22, 70);
    const QColor hole(14, 12, 30);
    p.setPen(QPen(edge, 1.0));
    p.setBrush(body);
    // Mounting tabs above and below, then the case over them.
    p.drawRect(QRectF(24.5, 11.5, 17.0, 10.0));
    p.drawRect(QRectF(24.5, 76.5, 17.0, 10.0));
    p.drawRect(QRectF(20.5, 22.5, 25.0, 53.0));
    p.setPen(Qt::NoPen);
    p.setBrush(hole);
    p.drawEllipse(QPointF(33.5, 14.5), 2.2, 2.2);
    p.drawEllipse(QPointF(33.5, 81.5), 2.2, 2.2);
    // A faint seam across the case.
    p.setPen(QPen(QColor(70, 56, 140), 1.0));
    p.drawLine(QPointF(21.0, 58.5), QPointF(45.0, 58.5));
}

void DrawArm(QPainter& p, double degrees) {
    p.save();
    p.translate(Hub);
    // QPainter turns clockwise on screen for a positive angle.
    p.rotate(-degrees);
    // Along the local y axis: 10 wide at the hub, narrowing to 6 where the
    // round ends begin, 28 from the hub to either tip.
    const QColor arm(208, 208, 212);
    p.setPen(Qt::NoPen);
    p.setBrush(arm);
    const QPolygonF shape{{-5.0, 0.0}, {-3.0, -25.0}, {3.0, -25.0},
                          {5.0, 0.0},  {3.0, 25.0},   {-3.0, 25.0}};
    p.drawPolygon(shape);
    p.drawEllipse(QPointF(0.0, -25.0), 3.0, 3.0);
    p.drawEllipse(QPointF(0.0, 25.0), 3.0, 3.0);
    p.setBrush(QColor(88, 88, 96));
    for (const double u : {15.0, 19.5, 24.0}) {
        p.drawEllipse(QPointF(0.0, -u), 1.1, 1.1);
        p.drawEllipse(QPointF(0.0, u), 1.1, 1.1);
    }
    p.restore();
}

void DrawHub(QPainter& p, double degrees) {
    p.setPen(QPen(QColor(150, 110, 10), 1.0));
    p.setBrush(QColor(245, 205, 40));
    p.drawEllipse(Hub, 5.0, 5.0);
    // The screw's slot turns with the arm.
    p.save();
    p.translate(Hub);
    p.rotate(-degrees);
    p.setPen(QPen(QColor(120, 85, 5), 1.2));
    p.drawLine(QPointF(0.0, -3.2), QPointF(0.0, 3.2));
    p.restore();
}

QImage DrawServo(int k) {
    QImage img(ServoPictureWidth, ServoPictureHeight, QImage::Format_RGB32);
    DrawBackground(img);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double degrees = k * 1.8;
    DrawBody(p);
    DrawArm(p, degrees);
    DrawHub(p, degrees);
    p.end();
    return img;
}

// Each picture is drawn once per process, when first needed; every window's
// image list copies from here.
const QImage& CachedPicture(std::size_t k) {
    static std::array<QImage, ServoPictureCount> pictures;
    QImage& picture = pictures[k];
    if (picture.isNull()) {
        picture = DrawServo(static_cast<int>(k));
    }
    return picture;
}

} // namespace

QImage ServoPicture(int k) {
    if (k < 0 || k >= ServoPictureCount) {
        return {};
    }
    return CachedPicture(static_cast<std::size_t>(k));
}

const QPixmap& ServoPictureList::operator[](std::size_t k) const {
    Q_ASSERT(k < size());
    QPixmap& pixmap = pixmaps_[k];
    if (pixmap.isNull()) {
        pixmap = QPixmap::fromImage(CachedPicture(k));
    }
    return pixmap;
}

const QImage& ServoPictureList::image(std::size_t k) const {
    Q_ASSERT(k < size());
    return CachedPicture(k);
}

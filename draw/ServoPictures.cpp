// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServoPictures.h"

#include "DevicePixels.h"
#include "ImageBox.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// The colour num/den of the way from a to b, each channel rounded.
QRgb BlendColours(QRgb a, QRgb b, int num, int den) {
    auto lerp = [&](int x, int y) { return x + ((y - x) * num + den / 2) / den; };
    return qRgb(lerp(qRed(a), qRed(b)), lerp(qGreen(a), qGreen(b)), lerp(qBlue(a), qBlue(b)));
}

void DrawBackground(QImage& img) {
    // Dark navy at the top to light blue at the bottom, over the device rows;
    // red and green rise on every row up to a few times 90 rows, so the
    // bottom row's colour is found nowhere else.
    const QRgb top = qRgb(8, 37, 77);
    const QRgb bottom = qRgb(121, 170, 235);
    const int last = img.height() - 1;
    for (int y = 0; y <= last; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(line, line + img.width(), BlendColours(top, bottom, y, last));
    }
}

// The painter works in device pixels: outlines and the seam land on whole
// device pixels of one width, while round shapes scale freely.
void DrawBody(QPainter& p, const DevicePixels& d) {
    const QColor body(52, 38, 112);
    const QColor edge(30, 22, 70);
    const QColor hole(14, 12, 30);
    p.setPen(QPen(edge, d.line()));
    p.setBrush(body);
    // Mounting tabs above and below, then the case over them; each outlined
    // on its outermost pixels.
    p.drawRect(d.outline(24, 11, 41, 21));
    p.drawRect(d.outline(24, 76, 41, 86));
    p.drawRect(d.outline(20, 22, 45, 75));
    p.setPen(Qt::NoPen);
    p.setBrush(hole);
    p.drawEllipse(d.centreOf(33, 14), d.length(2.2), d.length(2.2));
    p.drawEllipse(d.centreOf(33, 81), d.length(2.2), d.length(2.2));
    // A faint seam across the case, on row 58.
    p.setPen(QPen(QColor(70, 56, 140), d.line()));
    const qreal seam = d.centreOf(0, 58).y();
    p.drawLine(QPointF(d.at(21), seam), QPointF(d.at(45), seam));
}

void DrawArm(QPainter& p, const DevicePixels& d, double degrees) {
    p.save();
    // The centre of pixel (33, 35), so the arm stands sharp when it is
    // vertical or horizontal.
    p.translate(d.centreOf(33, 35));
    p.scale(d.ratio(), d.ratio());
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

void DrawHub(QPainter& p, const DevicePixels& d, double degrees) {
    const QPointF hub = d.centreOf(33, 35);
    p.setPen(QPen(QColor(150, 110, 10), d.line()));
    p.setBrush(QColor(245, 205, 40));
    p.drawEllipse(hub, d.length(5.0), d.length(5.0));
    // The screw's slot turns with the arm.
    p.save();
    p.translate(hub);
    p.rotate(-degrees);
    p.setPen(QPen(QColor(120, 85, 5), d.length(1.2)));
    p.drawLine(QPointF(0.0, -d.length(3.2)), QPointF(0.0, d.length(3.2)));
    p.restore();
}

} // namespace

QImage ServoPicture(int k, qreal ratio) {
    if (k < 0 || k >= ServoPictureCount) {
        return {};
    }
    const DevicePixels d(ratio);
    QImage img(d.size(ServoPictureWidth, ServoPictureHeight), QImage::Format_RGB32);
    DrawBackground(img);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double degrees = k * 1.8;
    DrawBody(p, d);
    DrawArm(p, d, degrees);
    DrawHub(p, d, degrees);
    p.end();
    img.setDevicePixelRatio(ratio);
    return img;
}

void ServoPictureList::setRatio(qreal ratio) {
    if (ratio != ratio_) {
        ratio_ = ratio;
        entries_ = {};
    }
}

const ServoPictureList::Entry& ServoPictureList::entry(std::size_t k) const {
    Q_ASSERT(k < size());
    Entry& e = entries_[k];
    if (e.picture.isNull()) {
        e.picture = ServoPicture(static_cast<int>(k), ratio_);
        e.transparent = KeyedPicture(e.picture);
    }
    return e;
}

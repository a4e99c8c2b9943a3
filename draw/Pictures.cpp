// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"

#include "DevicePixels.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <initializer_list>

QImage StickFieldPicture(qreal ratio) {
    const DevicePixels d(ratio);
    QImage img(d.size(StickPictureSize, StickPictureSize), QImage::Format_RGB32);
    img.fill(Qt::white);
    const int c = StickKnobCentre;
    // The lines are filled on whole device pixels, one line() wide: a pen
    // would antialias or round them.
    QPainter p(&img);
    p.fillRect(d.at(c), 0, d.line(), img.height(), Qt::black);
    p.fillRect(d.at(1), d.at(c), img.width() - d.at(1), d.line(), Qt::black);

    p.setRenderHint(QPainter::Antialiasing);
    // Pixel (100, 100) covers 100..101, so the knob's true centre is 100.5.
    const QPointF centre = d.centreOf(c, c);
    const qreal r = d.length(StickKnobDiameter / 2.0);
    // Light from the top left: a bright spot there, darker steel-blue rim.
    QRadialGradient face(centre, r, centre - QPointF(r * 0.35, r * 0.35));
    face.setColorAt(0.0, QColor(250, 252, 255));
    face.setColorAt(0.45, QColor(200, 208, 224));
    face.setColorAt(0.85, QColor(150, 160, 184));
    face.setColorAt(1.0, QColor(112, 122, 148));
    p.setPen(QPen(QColor(96, 104, 128), d.line()));
    p.setBrush(face);
    const qreal inner = r - d.line() / 2.0;
    p.drawEllipse(centre, inner, inner);
    p.end();
    img.setDevicePixelRatio(ratio);
    return img;
}

namespace {

// Two transmitter waves meeting in one point: what the device does.
void DrawMeetingWaves(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    const QPointF meet(112, 30);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(255, 170 + 25 * i, 40), 2.0));
        QPainterPath a;
        a.moveTo(10, 10 + 8 * i);
        a.cubicTo(40, 0 + 8 * i, 70, 40, meet.x(), meet.y());
        p.drawPath(a);
        p.setPen(QPen(QColor(80 + 40 * i, 200, 255), 2.0));
        QPainterPath b;
        b.moveTo(10, 52 - 8 * i);
        b.cubicTo(40, 60 - 8 * i, 70, 20, meet.x(), meet.y());
        p.drawPath(b);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(meet, 5, 5);
}

// The name in stroked capitals of our own, so the logo needs no font.
void DrawName(QPainter& p) {
    struct Stroke {
        std::initializer_list<QPointF> points;
    };
    const std::initializer_list<Stroke> letters[] = {
        {{{{0, 0}, {12, 0}}}, {{{6, 0}, {6, 16}}}},                                            // T
        {{{{0, 16}, {6, 0}, {12, 16}}}, {{{3, 9}, {9, 9}}}},                                   // A
        {{{{0, 16}, {0, 0}, {9, 0}, {12, 3}, {12, 5}, {9, 8}, {0, 8}}}, {{{6, 8}, {12, 16}}}}, // R
        {{{{0, 16}, {0, 0}, {12, 16}, {12, 0}}}},                                              // N
        {{{{12, 0}, {0, 0}, {0, 16}, {12, 16}}}, {{{0, 8}, {9, 8}}}},                          // E
        {{{{0, 0}, {0, 16}, {12, 16}}}},                                                       // L
    };
    p.setPen(QPen(QColor(255, 255, 255), 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    qreal x = 20;
    for (const auto& letter : letters) {
        for (const Stroke& stroke : letter) {
            QPolygonF line;
            for (const QPointF& pt : stroke.points) {
                line << pt + QPointF(x, 57);
            }
            p.drawPolyline(line);
        }
        x += 18;
    }
}

} // namespace

QImage LogoPicture(qreal ratio) {
    const int w = 141;
    const int h = 83;
    const DevicePixels d(ratio);
    QImage img(d.size(w, h), QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ground(0, 0, 0, img.height());
    ground.setColorAt(0.0, QColor(24, 52, 104));
    ground.setColorAt(1.0, QColor(8, 20, 48));
    p.fillRect(img.rect(), ground);

    p.save();
    p.scale(ratio, ratio);
    DrawMeetingWaves(p);
    DrawName(p);
    p.restore();
    // The rule under the name, one line() high on row 78.
    p.setPen(QPen(QColor(255, 190, 60), d.line()));
    const qreal rule = d.centreOf(0, 78).y();
    p.drawLine(QPointF(d.at(20), rule), QPointF(d.at(w - 20), rule));
    p.end();
    img.setDevicePixelRatio(ratio);
    return img;
}

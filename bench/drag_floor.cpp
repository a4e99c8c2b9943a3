// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a stick drag: the least a Qt Widgets window does for what the
// panel shows while a stick is dragged. One 200 x 200 picture in a 75 x 75
// field follows the pointer while the button is down, and six 66 x 90
// pictures are repainted every 20 ms. Once shown it prints the screen point
// of the field's centre, like bench_drag_panel, and runs until killed.
#include "DragProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <array>

namespace {

class Field : public QWidget {
public:
    explicit Field(QWidget* parent) : QWidget(parent), knob_(new QLabel(this)) {
        QPixmap picture(200, 200);
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setBrush(Qt::gray);
        p.drawEllipse(QPoint(100, 100), 7, 7);
        p.end();
        knob_->setPixmap(picture);
        knob_->setGeometry(-62, -62, 200, 200);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { follow(event); }
    void mouseMoveEvent(QMouseEvent* event) override { follow(event); }

private:
    void follow(QMouseEvent* event) {
        const QPoint at = event->position().toPoint();
        knob_->move(at.x() - 100, at.y() - 100);
    }
    QLabel* knob_;
};

class Picture : public QWidget {
public:
    Picture(QWidget* parent, const QPixmap& pixmap) : QWidget(parent), pixmap_(pixmap) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, pixmap_);
    }

private:
    QPixmap pixmap_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(607, 496);
    window.move(9, 9);
    auto* field = new Field(&window);
    field->setGeometry(488, 20, 75, 75);
    QPixmap servo(66, 90);
    servo.fill(QColor(40, 90, 160));
    std::array<Picture*, 6> pictures{};
    for (int i = 0; i < 6; ++i) {
        pictures[static_cast<std::size_t>(i)] = new Picture(&window, servo);
        pictures[static_cast<std::size_t>(i)]->setGeometry(130 + 75 * i, 370, 66, 90);
    }
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&pictures] {
        for (Picture* p : pictures) {
            p->update();
        }
    });
    tick.start(20);
    DragProbe probe(app, [field] { return field->mapToGlobal(QPoint(37, 37)); });
    window.show();
    return app.exec();
}

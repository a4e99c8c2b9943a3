// SPDX-License-Identifier: GPL-3.0-or-later
#include "StickPanel.h"

#include <QMouseEvent>
#include <cmath>

namespace {
// Positions arrive in logical pixels (fractional under a scale factor);
// the stick arithmetic works on whole layout pixels.
int FloorToPixel(qreal v) {
    return static_cast<int>(std::floor(v));
}
} // namespace

StickPanel::StickPanel(QWidget* parent) : QFrame(parent) {}

void StickPanel::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    emit mouseDown(event->button(), event->modifiers(), FloorToPixel(p.x()), FloorToPixel(p.y()));
    event->accept();
}

void StickPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    emit mouseMove(event->buttons(), event->modifiers(), FloorToPixel(p.x()), FloorToPixel(p.y()));
    event->accept();
}

void StickPanel::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    emit mouseUp(event->button(), event->modifiers(), FloorToPixel(p.x()), FloorToPixel(p.y()));
    event->accept();
}

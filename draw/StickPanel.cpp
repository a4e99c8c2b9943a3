// SPDX-License-Identifier: GPL-3.0-or-later
#include "StickPanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
// Positions arrive in logical pixels (fractional under a scale factor);
// the stick arithmetic works on whole layout pixels.
int FloorToPixel(qreal v) {
    return static_cast<int>(std::floor(v));
}

// The ring lies in the black frame around the field, one pixel off its edge,
// and never over the field itself: the panel is stacked above it.
constexpr int RingGap = 1;
constexpr int RingWidth = 2;

class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("StickFocusRing"));
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
        const QRect r = rect();
        // Four bands rather than a stroked rectangle: whole pixels at every
        // ratio, no antialiased edge.
        painter.fillRect(QRect(r.left(), r.top(), r.width(), RingWidth), colour);
        painter.fillRect(QRect(r.left(), r.bottom() - RingWidth + 1, r.width(), RingWidth), colour);
        painter.fillRect(QRect(r.left(), r.top(), RingWidth, r.height()), colour);
        painter.fillRect(QRect(r.right() - RingWidth + 1, r.top(), RingWidth, r.height()), colour);
    }
};

// Arrow keys as steps in the panel's coordinates.
bool StepOf(int key, int& dx, int& dy) {
    dx = 0;
    dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -1;
        return true;
    case Qt::Key_Right:
        dx = 1;
        return true;
    case Qt::Key_Up:
        dy = -1;
        return true;
    case Qt::Key_Down:
        dy = 1;
        return true;
    default:
        return false;
    }
}

} // namespace

StickPanel::StickPanel(QWidget* parent) : QFrame(parent) {
    setFocusPolicy(Qt::TabFocus);
}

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

void StickPanel::keyPressEvent(QKeyEvent* event) {
    int dx = 0;
    int dy = 0;
    const bool step = StepOf(event->key(), dx, dy);
    if (!step && event->key() != Qt::Key_Home) {
        QFrame::keyPressEvent(event);
        return;
    }
    if (!held_.contains(event->key())) {
        held_.append(event->key());
    }
    if (step) {
        emit keyStep(dx, dy);
    } else {
        emit keyCentre();
    }
    event->accept();
}

void StickPanel::keyReleaseEvent(QKeyEvent* event) {
    // An auto-repeated key reports a release before each repeated press; it
    // is still held.
    if (event->isAutoRepeat() || !held_.contains(event->key())) {
        QFrame::keyReleaseEvent(event);
        return;
    }
    held_.removeAll(event->key());
    if (held_.isEmpty()) {
        emit keysReleased();
    }
    event->accept();
}

void StickPanel::focusInEvent(QFocusEvent* event) {
    if (ring_ == nullptr) {
        ring_ = new FocusRing(parentWidget());
    }
    const int out = RingGap + RingWidth;
    ring_->setGeometry(geometry().adjusted(-out, -out, out, out));
    ring_->stackUnder(this);
    ring_->show();
    QFrame::focusInEvent(event);
}

void StickPanel::focusOutEvent(QFocusEvent* event) {
    // The keys that were down no longer reach this panel: their drag ends.
    releaseKeys();
    if (ring_ != nullptr) {
        ring_->hide();
    }
    QFrame::focusOutEvent(event);
}

void StickPanel::releaseKeys() {
    if (!held_.isEmpty()) {
        held_.clear();
        emit keysReleased();
    }
}

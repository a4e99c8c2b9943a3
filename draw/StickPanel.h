// SPDX-License-Identifier: GPL-3.0-or-later
// A stick field: a panel that reports mouse press, move and release in its own
// coordinates. Qt grabs the pointer for the widget that took the press, so a
// drag keeps reporting moves and the release with coordinates outside the
// panel, as a captured pointer does.
//
// It also takes the keyboard focus with Tab (not with a click, so the mouse
// works as it always has) and reports the keys that drive it: each press of an
// arrow key, auto-repeated ones included, is one step; Home asks for the
// centre; when the last of those keys is let go, or the focus leaves while one
// is held, the keys are released, as a mouse button is at the end of a drag.
// While it has the focus a ring in the frame around it shows so.
#pragma once

#include <QFrame>
#include <QList>

class StickPanel : public QFrame {
    Q_OBJECT
public:
    explicit StickPanel(QWidget* parent = nullptr);

    // The ring around the panel that shows the focus; nullptr until the panel
    // first has the focus.
    QWidget* focusRing() const { return ring_; }

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // One arrow key press: dx, dy of -1, 0 or 1 in the panel's coordinates
    // (up is -1).
    void keyStep(int dx, int dy);
    void keyCentre();
    void keysReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void releaseKeys();

    QList<int> held_; // the driving keys now down
    QWidget* ring_ = nullptr;
};

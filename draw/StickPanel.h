// SPDX-License-Identifier: GPL-3.0-or-later
// A stick field: a panel that reports mouse press, move and release in its own
// coordinates. Qt grabs the pointer for the widget that took the press, so a
// drag keeps reporting moves and the release with coordinates outside the
// panel, as a captured pointer does.
#pragma once

#include <QFrame>

class StickPanel : public QFrame {
    Q_OBJECT
public:
    explicit StickPanel(QWidget* parent = nullptr);

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

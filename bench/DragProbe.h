// SPDX-License-Identifier: GPL-3.0-or-later
// Tells the drag benchmark where to drag: once the first window is shown,
// prints the screen point given by `where` as "x y" on stdout. The program
// then runs on until it is killed.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QPoint>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <utility>

class DragProbe : public QObject {
public:
    DragProbe(QCoreApplication& app, std::function<QPoint()> where) : where_(std::move(where)) {
        app.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            done_ = true;
            QTimer::singleShot(0, this, [this] {
                const QPoint p = where_();
                std::printf("%d %d\n", p.x(), p.y());
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    std::function<QPoint()> where_;
    bool done_ = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// Reports the moment a program's first window has been shown: the first
// expose of a top-level window, once the paint it triggers is done. Prints
// the CLOCK_MONOTONIC time in nanoseconds on stdout and ends the program.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <ctime>

class StartupProbe : public QObject {
public:
    explicit StartupProbe(QCoreApplication& app) { app.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            done_ = true;
            // Queued: the expose itself paints and flushes the window first.
            QTimer::singleShot(0, [] {
                timespec ts{};
                clock_gettime(CLOCK_MONOTONIC, &ts);
                std::printf("%lld\n",
                            static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

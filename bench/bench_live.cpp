// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of the live simulation (not a test): the cost of one servo
// refresh tick and of one diagram redraw on the window, each against a floor
// measured in the same run; with --running, the same two as the shown panel
// meets them, under its own timer and on real clicks; with --idle PANEL, the
// CPU share of the panel program left idle for ten seconds.
//
//   build/bench/tarnel-bench-live [--running | --idle build/app/tarnel-panel]
//
// Besides the readable report it prints one FIGURE line per figure (see
// bench/BenchFigure.h), which scripts/bench gathers into its summary.
#include "Application.h"
#include "BenchFigure.h"
#include "ConfigurationControls.h"
#include "ImageBox.h"
#include "Main.h"
#include "PanelLook.h"
#include "Records.h"
#include "support/NoDeviceServices.h"
#include "ui_Main.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Median over batches of the time of one call, in microseconds.
double MicrosPerCall(const std::function<void(int)>& call, int perBatch = 500, int batches = 15) {
    for (int i = 0; i < perBatch; ++i) {
        call(i);
    }
    std::vector<double> samples;
    int n = 0;
    for (int b = 0; b < batches; ++b) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < perBatch; ++i) {
            call(n++);
        }
        samples.push_back(static_cast<double>(t.nsecsElapsed()) / 1000.0 / perBatch);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void BenchWindow() {
    ResetRecords();
    NoDeviceForm window;
    Form1 = &window;
    window.Timer1()->stop();
    window.show();
    QCoreApplication::processEvents();

    // Floor of the tick: six plain 66 x 90 picture draws into six images.
    std::vector<QImage> targets(6, QImage(66, 90, QImage::Format_RGB32));
    const auto& list = window.ImageList1();
    const double floorTick = MicrosPerCall([&](int i) {
        for (int s = 0; s < 6; ++s) {
            QPainter p(&targets[static_cast<std::size_t>(s)]);
            p.drawImage(0, 0, list.image(static_cast<std::size_t>(25 + (i + s) % 51)));
        }
    });
    // The tick, with the four sticks jumping between two far positions so
    // that their four pictures change every time (Gear and AUX stay, and a
    // picture already there is not drawn again).
    const double tick = MicrosPerCall([&](int i) {
        const int side = i % 2 == 0 ? 1 : -1;
        for (int ch = 0; ch < 4; ++ch) {
            Tx1Channels[static_cast<std::size_t>(ch)] =
                static_cast<std::int16_t>(side * (2000 + ch * 1000));
        }
        window.Timer1Timer();
    });
    // Floor of the redraw: the one fill of the diagram's surface.
    QImage diagram(457, 185, QImage::Format_RGB32);
    const double floorRedraw = MicrosPerCall([&](int) {
        QPainter p(&diagram);
        p.fillRect(0, 0, 456, 184, QColor(240, 240, 240));
    });
    const double redraw = MicrosPerCall([&](int) {
        window.DrawDiagram();
        window.ShowMixPercentage();
    });
    // A tick with the sticks left alone: the pictures stay, nothing repaints.
    const double tickStill = MicrosPerCall(
        [&](int) {
            window.Timer1Timer();
            QCoreApplication::processEvents();
        },
        200, 9);
    // A tick including the repaint it causes, the rudder's picture changing
    // every time, for scale.
    const double tickPainted = MicrosPerCall(
        [&](int i) {
            Tx1Channels[ChRudder] = static_cast<std::int16_t>(i % 2 == 0 ? 4000 : -4000);
            window.Timer1Timer();
            QCoreApplication::processEvents();
        },
        200, 9);

    constexpr double PeriodUs = 20000.0;
    std::printf("tick floor (6 picture draws)  %8.2f us\n", floorTick);
    std::printf("Timer1Timer                   %8.2f us\n", tick);
    std::printf("Timer1Timer, sticks still     %8.2f us\n", tickStill);
    std::printf("Timer1Timer + repaint         %8.2f us\n", tickPainted);
    std::printf("redraw floor (surface fill)   %8.2f us\n", floorRedraw);
    std::printf("DrawDiagram+ShowMixPercentage %8.2f us\n", redraw);
    PrintFigure("servo tick (Timer1Timer)", Format("%.2f us", tick),
                Format("%.2f us (6 picture draws)", floorTick), tick / floorTick, 2.0);
    PrintFigure("servo tick, share of its period", Format("%.2f us", tick),
                Format("%.0f us (20 ms)", PeriodUs), tick / PeriodUs, 0.01);
    PrintFigure("servo tick, sticks still, share of period", Format("%.2f us", tickStill),
                Format("%.0f us (20 ms)", PeriodUs), tickStill / PeriodUs, 0.01);
    PrintFigure("servo tick with repaint, share of period", Format("%.2f us", tickPainted),
                Format("%.0f us (20 ms)", PeriodUs), tickPainted / PeriodUs, 0.01);
    PrintFigure("Redraw (DrawDiagram + ShowMixPercentage)", Format("%.2f us", redraw),
                Format("%.2f us (one surface fill)", floorRedraw), redraw / floorRedraw, 3.0);
    Form1 = nullptr;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Times the tick from the timer event that starts it to the end of its
// handler, connected before this one, as the running panel meets it.
class TickTimer : public QObject {
public:
    explicit TickTimer(QTimer* timer) {
        timer->installEventFilter(this);
        connect(timer, &QTimer::timeout, this, [this] {
            const qint64 ns = clock_.nsecsElapsed();
            if (started_ >= 0) {
                ticksUs.push_back(static_cast<double>(ns - started_) / 1000.0);
            }
            started_ = -1;
        });
        clock_.start();
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            started_ = clock_.nsecsElapsed();
        }
        return false;
    }
    std::vector<double> ticksUs;

private:
    QElapsedTimer clock_;
    qint64 started_ = -1;
};

// Times Redraw inside a real click on an override box: from the release of
// the mouse button on the box to the end of its toggled handlers, Redraw
// the first of them.
class ClickTimer : public QObject {
public:
    explicit ClickTimer(QCheckBox* box) {
        box->installEventFilter(this);
        connect(box, &QCheckBox::toggled, this, [this] {
            const qint64 ns = clock_.nsecsElapsed();
            if (started_ < 0) {
                return;
            }
            // Redraw rewrites the override mask from the boxes; a mask left as
            // it was means the handler did not run in the bracket.
            missed += FlashConfig.OverrideMask == maskBefore_ ? 1 : 0;
            redrawUs.push_back(static_cast<double>(ns - started_) / 1000.0);
            started_ = -1;
        });
        clock_.start();
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            maskBefore_ = FlashConfig.OverrideMask;
            started_ = clock_.nsecsElapsed();
        }
        return false;
    }
    std::vector<double> redrawUs;
    int missed = 0;

private:
    QElapsedTimer clock_;
    qint64 started_ = -1;
    std::uint8_t maskBefore_ = 0;
};

int BenchRunning() {
    ResetRecords();
    NoDeviceForm window;
    Form1 = &window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::printf("the window was not shown\n");
        return 1;
    }
    QTest::qWait(1000); // let start-up settle

    // Idle: nothing moves, every tick draws the six pictures already there.
    // Its floor is a bare 20 ms timer whose tick does nothing, timed the same
    // way: what waking for a timer costs the process before any of our code
    // runs. One second of each in turn, three times.
    QTimer bare;
    bare.setInterval(20);
    QObject::connect(&bare, &QTimer::timeout, &bare, [] {});
    TickTimer ticks(window.Timer1());
    TickTimer bareTicks(&bare);
    for (int round = 0; round < 3; ++round) {
        window.Timer1()->stop();
        bare.start();
        QTest::qWait(1000);
        bare.stop();
        window.Timer1()->start();
        QTest::qWait(1000);
    }
    const double idle = Median(ticks.ticksUs);
    const double idleFloor = Median(bareTicks.ticksUs);
    const std::size_t idleTicks = ticks.ticksUs.size();

    // Clicks on the override boxes, one every 60 ms with the timer and the
    // repaints running in between, each box twice so that it ends as it was.
    std::vector<std::unique_ptr<ClickTimer>> clicks;
    const auto boxes = OverrideBoxes(*window.ui());
    for (QCheckBox* box : boxes) {
        clicks.push_back(std::make_unique<ClickTimer>(box));
    }
    for (int round = 0; round < 4; ++round) {
        for (QCheckBox* box : boxes) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            QTest::qWait(60);
        }
    }
    std::vector<double> redraws;
    int missed = 0;
    for (const auto& c : clicks) {
        redraws.insert(redraws.end(), c->redrawUs.begin(), c->redrawUs.end());
        missed += c->missed;
    }
    if (redraws.size() != 4 * boxes.size() || missed != 0) {
        std::printf("clicks: %zu Redraws timed of %zu, %d missed\n", redraws.size(),
                    4 * boxes.size(), missed);
        return 1;
    }
    const double redraw = Median(redraws);

    constexpr double PeriodUs = 20000.0;
    std::printf("idle tick under the timer     %8.2f us (median of %zu)\n", idle, idleTicks);
    std::printf("bare timer tick (floor)       %8.2f us (median of %zu)\n", idleFloor,
                bareTicks.ticksUs.size());
    std::printf("Redraw in a click             %8.2f us (median of %zu clicks)\n", redraw,
                redraws.size());
    PrintFigure("running panel: idle tick", Format("%.2f us", idle),
                Format("%.2f us (bare timer tick)", idleFloor), idle / idleFloor, 0);
    // The aim: 10 us of the 20 ms period.
    PrintFigure("running panel: idle tick, share of period", Format("%.2f us", idle),
                Format("%.0f us (20 ms)", PeriodUs), idle / PeriodUs, 10.0 / PeriodUs);
    // The aim: half a percent of the period, two at a scale, where the
    // diagram has that scale squared as many pixels to fill.
    PrintFigure("running panel: Redraw on a click, share", Format("%.2f us", redraw),
                Format("%.0f us (20 ms)", PeriodUs), redraw / PeriodUs,
                BenchScale() > 1.0 ? 0.02 : 0.005);
    Form1 = nullptr;
    return 0;
}

// utime + stime of a process in clock ticks, from /proc.
long long CpuTicks(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray stat = f.readAll();
    // Fields after the command name, which is in parentheses.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // fields[0] is field 3 (state); utime is field 14, stime field 15.
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

int BenchIdle(const QString& panel) {
    QProcess proc;
    proc.setProgram(panel);
    proc.start();
    if (!proc.waitForStarted(5000)) {
        std::printf("cannot start %s\n", qPrintable(panel));
        return 1;
    }
    QThread::sleep(2); // let start-up finish
    const long long before = CpuTicks(proc.processId());
    QElapsedTimer wall;
    wall.start();
    QThread::sleep(10);
    const long long after = CpuTicks(proc.processId());
    const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
    proc.kill();
    proc.waitForFinished(5000);
    if (before < 0 || after < 0) {
        std::printf("cannot read /proc/PID/stat\n");
        return 1;
    }
    const double cpu =
        static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf("idle panel: %.2f s CPU in %.2f s = %.2f %% of one core\n", cpu, seconds,
                cpu / seconds * 100.0);
    // The floor is one core kept busy; the panel only wakes for its 20 ms
    // tick, so it should stay far below.
    PrintFigure("idle panel CPU over 10 s", Format("%.3f s CPU in %.2f s", cpu, seconds),
                "one busy core", cpu / seconds, 0.02);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--idle") {
        QCoreApplication app(argc, argv);
        return BenchIdle(QString::fromLocal8Bit(argv[2]));
    }
    const bool running = argc == 2 && QByteArray(argv[1]) == "--running";
    if (!running && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication app(argc, argv);
    ApplyPanelLook(app);
    if (running) {
        return BenchRunning();
    }
    BenchWindow();
    return 0;
}

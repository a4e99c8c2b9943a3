// Benchmark of the live simulation (not a test): the cost of one servo
// refresh tick and of one diagram redraw on the window, each against a floor
// measured in the same run, and, with --idle PANEL, the CPU share of the
// panel program left idle for ten seconds.
//
//   build/tests/bench_live [--idle build/app/tarnel-panel]
//
// Besides the readable report it prints one FIGURE line per figure (see
// bench/BenchFigure.h), which scripts/bench gathers into its summary.
#include "../bench/BenchFigure.h"
#include "Application.h"
#include "ImageBox.h"
#include "Main.h"
#include "Records.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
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
    TForm1 window;
    Form1 = &window;
    window.Timer1()->stop();
    window.show();
    QCoreApplication::processEvents();

    // Floor of the tick: six plain 66 x 90 pixmap draws into six images.
    std::vector<QImage> targets(6, QImage(66, 90, QImage::Format_RGB32));
    const auto& list = window.ImageList1();
    const double floorTick = MicrosPerCall([&](int i) {
        for (int s = 0; s < 6; ++s) {
            QPainter p(&targets[static_cast<std::size_t>(s)]);
            p.drawPixmap(0, 0, list[static_cast<std::size_t>(25 + (i + s) % 51)]);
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
    std::printf("tick floor (6 pixmap draws)   %8.2f us\n", floorTick);
    std::printf("Timer1Timer                   %8.2f us\n", tick);
    std::printf("Timer1Timer, sticks still     %8.2f us\n", tickStill);
    std::printf("Timer1Timer + repaint         %8.2f us\n", tickPainted);
    std::printf("redraw floor (surface fill)   %8.2f us\n", floorRedraw);
    std::printf("DrawDiagram+ShowMixPercentage %8.2f us\n", redraw);
    PrintFigure("servo tick (Timer1Timer)", Format("%.2f us", tick),
                Format("%.2f us (6 pixmap draws)", floorTick), tick / floorTick, 2.0);
    PrintFigure("servo tick, share of its period", Format("%.2f us", tick),
                Format("%.0f us (20 ms)", PeriodUs), tick / PeriodUs, 0.01);
    PrintFigure("servo tick, sticks still, share of period", Format("%.2f us", tickStill),
                Format("%.0f us (20 ms)", PeriodUs), tickStill / PeriodUs, 0.01);
    PrintFigure("servo tick with repaint, share of period", Format("%.2f us", tickPainted),
                Format("%.0f us (20 ms)", PeriodUs), tickPainted / PeriodUs, 0.01);
    PrintFigure("Redraw (DrawDiagram + ShowMixPercentage)", Format("%.2f us", redraw),
                Format("%.2f us (one surface fill)", floorRedraw), redraw / floorRedraw, 0);
    Form1 = nullptr;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication app(argc, argv);
    ApplyPanelLook(app);
    BenchWindow();
    return 0;
}

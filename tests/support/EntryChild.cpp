// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EntryChild.h"

#include "Application.h"
#include "DeviceServices.h"
#include "Entry.h"
#include "HidApi.h"
#include "Main.h"
#include "Platform.h"
#include "QtPlatform.h"
#include "Zel_comm.h"
#include "ui_Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs a program entry in a child process and probes it from inside its own event loop. The parent
// starts this same binary with --entry, and the child registers StartProbe before the entry makes
// its application object. Timers then carry the probe into the running program, where it prints
// what it finds, and the parent turns those lines into a map. A box holds up the code that opened
// it, so the timer that closes it is set beforehand. The class below is the panel entry's hidapi:
// it finds no device, but counts the attempts to open one.
class NoDeviceHere final : public HidApi {
public:
    hid_device* open(std::uint16_t, std::uint16_t) override {
        ++opens;
        return nullptr;
    }
    int write(hid_device*, const unsigned char*, std::size_t) override { return -1; }
    int read_timeout(hid_device*, unsigned char*, std::size_t, int) override { return -1; }
    bool present(std::uint16_t, std::uint16_t) override { return false; }
    int opens = 0;
};

// Set before the entry starts. It lives at namespace scope because the pre-routine and the timer
// callbacks take no arguments.
bool demo = false;
// Points at a local of RunEntryChild while PanelMain runs; null in the demo, which then reports no
// link-opens.
NoDeviceHere* standIn = nullptr;

void Report(const QString& key, const QString& value) {
    std::printf("%s: %s\n", qPrintable(key), qPrintable(value));
    // Output to a pipe is buffered, and the time limit leaves through _Exit, which need not flush
    // it.
    std::fflush(stdout);
}

QString Direction(Qt::LayoutDirection d) {
    return d == Qt::RightToLeft ? QStringLiteral("right-to-left") : QStringLiteral("left-to-right");
}

QString Rect(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Reports the box a device command or the platform opened, then closes it
// with its button, as the user would.
void ReportBoxAndClose() {
    // The loop does not stop at the first match, so with several visible boxes the last one listed
    // is reported.
    QMessageBox* box = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* b = qobject_cast<QMessageBox*>(top); b != nullptr && b->isVisible()) {
            box = b;
        }
    }
    if (box == nullptr) {
        Report(QStringLiteral("box"), QStringLiteral("none"));
        return;
    }
    Report(QStringLiteral("box"), box->text());
    Report(QStringLiteral("box-title"), box->windowTitle());
    // "yes" needs both: the box is set to block other windows, and it is the modal widget now in
    // force.
    Report(QStringLiteral("box-modal"),
           box->windowModality() != Qt::NonModal && QApplication::activeModalWidget() == box
               ? QStringLiteral("yes")
               : QStringLiteral("no"));
    Report(QStringLiteral("box-parent-is-window"),
           box->parentWidget() == Form1 ? QStringLiteral("yes") : QStringLiteral("no"));
    const auto buttons = box->buttons();
    Report(QStringLiteral("box-buttons"), QString::number(buttons.size()));
    if (!buttons.isEmpty()) {
        buttons.first()->click();
    }
}

// Closes the box a readback ended in, reporting its text and title.
void ReportReadbackBoxAndClose() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible()) {
            Report(QStringLiteral("readback-box"), box->text());
            Report(QStringLiteral("readback-box-title"), box->windowTitle());
            if (!box->buttons().isEmpty()) {
                box->buttons().first()->click();
            }
            return;
        }
    }
    Report(QStringLiteral("readback-box"), QStringLiteral("none"));
}

// Programs the emulator with a Training record, switches the panel to
// Gaming, and reads the record back: the window shows Training again only if
// the entry gave the readback its view.
void ProgramAndReadBack(Ui::TForm1& ui) {
    // The box this leads to is closed by the ReportBoxAndClose timer that ProbeRunningProgram set
    // before calling here.
    ui.TrainingRadio->click();
    // Programming the emulator ends in the success box.
    QTest::mouseClick(ui.Program, Qt::LeftButton);
    ui.GamingRadio->click();
    // Set before the click, which returns only after the readback's box is closed; the timer fires
    // in that box's own event loop.
    QTimer::singleShot(300, ReportReadbackBoxAndClose);
    QTest::mouseClick(ui.ReadDeviceButton, Qt::LeftButton);
    Report(QStringLiteral("after-readback"),
           ui.TrainingRadio->isChecked() ? QStringLiteral("Training") : QStringLiteral("Gaming"));
}

// Closes the application's exception box, reporting its title.
void ReportExceptionBoxAndClose() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        Report(QStringLiteral("exception-box-title"), box->windowTitle());
        box->accept();
        return;
    }
    Report(QStringLiteral("exception-box-title"), QStringLiteral("none"));
}

// How long ten reads take that find nothing pending, as the one that ends
// every drain does.
void ReportIdleReads(HidLink& link) {
    // Without this, a report still pending would make one of the timed reads return early.
    DrainReports(link);
    std::array<std::uint8_t, ReportSize> report{};
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 10; ++i) {
        (void)link.Read(report);
    }
    // The total for all ten reads, not the time of one.
    Report(QStringLiteral("idle-reads-ms"), QString::number(timer.elapsed()));
}

void ProbeRunningProgram() {
    // The first call can come before the window exists or shows, so it tries again every 10 ms;
    // the limit set in StartProbe ends a wait without result.
    if (Form1 == nullptr || !Form1->isVisible()) {
        QTimer::singleShot(10, ProbeRunningProgram);
        return;
    }
    Ui::TForm1& ui = *Form1->ui();
    Report(QStringLiteral("application-direction"), Direction(QApplication::layoutDirection()));
    Report(QStringLiteral("window-direction"), Direction(Form1->layoutDirection()));
    Report(QStringLiteral("TX1_On-direction"), Direction(ui.TX1_On->layoutDirection()));
    Report(QStringLiteral("style-sheet"), qApp->styleSheet());
    Report(QStringLiteral("window-geometry"), Rect(Form1->geometry()));
    Report(QStringLiteral("TX1_On-geometry"), Rect(ui.TX1_On->geometry()));
    Report(QStringLiteral("title"), Form1->windowTitle());
    Report(QStringLiteral("status"), Form1->statusText());
    Report(QStringLiteral("status-accessible-name"), ui.StatusBar1->accessibleName());
    Report(QStringLiteral("RXGain-visible"),
           ui.RXGain->isVisible() ? QStringLiteral("yes") : QStringLiteral("no"));
    Report(QStringLiteral("platform"),
           dynamic_cast<QtPlatform*>(&Form1->deviceServices().platform) != nullptr
               ? QStringLiteral("qt")
               : QStringLiteral("other"));
    if (standIn != nullptr) {
        Report(QStringLiteral("link-opens"), QString::number(standIn->opens));
    }

    if (demo) {
        ReportIdleReads(Form1->deviceServices().link);
    }
    // Serves whichever box comes next: the one after programming in the demo, or the message shown
    // below for the panel.
    QTimer::singleShot(300, ReportBoxAndClose);
    if (demo) {
        ProgramAndReadBack(ui);
    } else {
        Form1->deviceServices().platform.ShowMessage("A message from the entry test.");
    }
    Report(QStringLiteral("after-box"), QStringLiteral("returned"));
    QTimer::singleShot(300, ReportExceptionBoxAndClose);
    // The cast is unchecked: it relies on the entry having made a TApplication as its application
    // object.
    static_cast<TApplication*>(QCoreApplication::instance())
        ->ShowException(QStringLiteral("A fault in a handler."));
    Form1->close();
}

void StartProbe() {
    // The application object is still being built here, so the probe waits for the event loop to
    // run.
    QTimer::singleShot(0, ProbeRunningProgram);
    // A program that never shows its window, or a box nobody can close,
    // ends the child here rather than at the parent's time limit.
    QTimer::singleShot(15000, [] {
        Report(QStringLiteral("gave-up"), QStringLiteral("after 15 s"));
        std::_Exit(3);
    });
}

} // namespace

// Three arguments at least, because RunEntryChild reads argv[2] without a check of its own.
bool IsEntryChild(int argc, char** argv) {
    return argc >= 3 && std::strcmp(argv[1], "--entry") == 0;
}

int RunEntryChild(int argc, char** argv) {
    // Any name other than "demo" runs the panel entry.
    demo = std::strcmp(argv[2], "demo") == 0;
    // The entry sees the program's name and the arguments after the entry's
    // name, as if started with them.
    std::vector<char*> entryArgv{argv[0]};
    for (int i = 3; i < argc; ++i) {
        entryArgv.push_back(argv[i]);
    }
    // Keeps argv[argc] null, as for a real main. "--entry panel -x" gives the program name, "-x"
    // and the null: size 3, so entryArgc is 2.
    entryArgv.push_back(nullptr);
    const int entryArgc = static_cast<int>(entryArgv.size()) - 1;
    // Runs as soon as the entry has made its application object.
    qAddPreRoutine(StartProbe);
    int rc = 0;
    if (demo) {
        rc = DemoMain(entryArgc, entryArgv.data());
    } else {
        NoDeviceHere hid;
        // Cleared again after PanelMain returns, before hid goes out of scope.
        standIn = &hid;
        rc = PanelMain(entryArgc, entryArgv.data(), hid);
        standIn = nullptr;
    }
    Report(QStringLiteral("entry-returned"), QString::number(rc));
    return rc;
}

QMap<QString, QString> RunEntryInChild(const QString& which, const QStringList& arguments) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--entry"), which} + arguments);
    QMap<QString, QString> report;
    // Longer than the child's own 15 s limit, so a stuck probe normally shows up as exit code 3
    // with its "gave-up" line. A child that could not start also ends in "none".
    if (!child.waitForFinished(25000)) {
        child.kill();
        // Waits for the killed process to end; what it had printed until then is still parsed
        // below.
        child.waitForFinished(5000);
        report[QStringLiteral("exit")] = QStringLiteral("none");
    } else {
        report[QStringLiteral("exit")] = child.exitStatus() == QProcess::NormalExit
                                             ? QString::number(child.exitCode())
                                             : QStringLiteral("crashed");
    }
    const QStringList lines =
        QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        // A Windows child's stdout ends its lines with \r\n.
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        // Splits at the first ": " only, so a value may contain more of them: "link-opens: 1" has
        // it at 10, and the value starts at 12. Lines without a key are dropped, and a repeated
        // key keeps its last value.
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon > 0) {
            report[line.left(colon)] = line.mid(colon + 2);
        }
    }
    report[QStringLiteral("stderr")] = QString::fromLocal8Bit(child.readAllStandardError());
    return report;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's CPU work in instructions, each beside its floor: the same work
// done by Qt alone at the same scale and on the same pixels. Meant to run
// under callgrind with collection off at the start and toggled by the
// functions named Counted* (scripts/bench does so), so that only the work
// itself is counted; run plainly it just does the work.
//
//   tarnel-bench-counts WORK [times]
//
//   redraw       Redraw after a Mix Override box changed, a different box
//                each time (the box changes outside the count)
//   fill         one fill of a surface the size of the diagram's, in device
//                pixels
//   idle         the shown panel's event loop over `times` ticks of its
//                20 ms timer, nothing changing
//   idle-floor   the same over a window of the panel's size whose 20 ms
//                timer does nothing
//   drag         one pointer move of a stick drag and its repaint
//   drag-floor   the same move over a field of the stick's size whose
//                200 x 200 picture follows the pointer, and its repaint
//
// Prints the number of times the work was done; the count divided by it is
// the work's figure.
#include "Application.h"
#include "ConfigurationControls.h"
#include "ImageBox.h"
#include "Main.h"
#include "PanelLook.h"
#include "Records.h"
#include "support/NoDeviceServices.h"
#include "ui_Main.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Runs the event loop until `timer` has fired `ticks` times.
void RunTicks(QTimer* timer, int ticks) {
    QEventLoop loop;
    int seen = 0;
    const auto connection = QObject::connect(timer, &QTimer::timeout, &loop, [&] {
        if (++seen == ticks) {
            loop.quit();
        }
    });
    loop.exec();
    QObject::disconnect(connection);
}

__attribute__((noinline)) void CountedRedraw(TForm1& window) {
    window.Redraw();
}

__attribute__((noinline)) void CountedFill(QImage& surface, const QColor& colour) {
    QPainter p(&surface);
    p.fillRect(surface.rect(), colour);
}

__attribute__((noinline)) void CountedTicks(QTimer* timer, int ticks) {
    RunTicks(timer, ticks);
}

// A press, move or release on `target` at `at`, as the pointer would send
// it, and the repaint it leads to.
void Pointer(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

__attribute__((noinline)) void CountedMove(QWidget* target, QPoint at) {
    Pointer(target, QEvent::MouseMove, at, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Round a circle of 25 pixels about the field's centre, one step of 1/50 of
// a turn each time, as the drag benchmark's pointer goes.
void Drag(QWidget* field, int times) {
    const QPoint centre(field->width() / 2, field->height() / 2);
    Pointer(field, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    QCoreApplication::processEvents();
    for (int i = 1; i <= times; ++i) {
        const double a = 2.0 * M_PI * i / 50.0;
        CountedMove(field, centre + QPoint(static_cast<int>(std::lround(25.0 * std::cos(a))),
                                           static_cast<int>(std::lround(25.0 * std::sin(a)))));
    }
    Pointer(field, QEvent::MouseButtonRelease, centre, Qt::NoButton);
}

// The floor's stick field: a 200 x 200 picture whose centre follows the
// pointer while the button is down.
class FloorField : public QWidget {
public:
    explicit FloorField(QWidget* parent) : QWidget(parent), knob_(new QLabel(this)) {
        QPixmap picture(QSize(200, 200) * devicePixelRatioF());
        picture.setDevicePixelRatio(devicePixelRatioF());
        picture.fill(Qt::white);
        knob_->setPixmap(picture);
        knob_->setGeometry(-62, -62, 200, 200);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        knob_->move(p.x() - 100, p.y() - 100);
    }

private:
    QLabel* knob_;
};

void Show(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        std::exit(1);
    }
}

std::unique_ptr<TForm1> ShownPanel() {
    ResetRecords();
    auto window = std::make_unique<NoDeviceForm>();
    Form1 = window.get();
    Show(*window);
    return window;
}

int Run(const QByteArray& work, int times) {
    if (work == "redraw" || work == "fill") {
        auto window = ShownPanel();
        window->Timer1()->stop();
        if (work == "fill") {
            QImage surface(window->ui()->ConImage->picture().size(), QImage::Format_RGB32);
            const QColor colour = window->palette().color(QPalette::Window);
            for (int i = 0; i < times; ++i) {
                CountedFill(surface, colour);
            }
            return times;
        }
        const auto boxes = OverrideBoxes(*window->ui());
        for (int i = 0; i < times; ++i) {
            QCheckBox* box = boxes[static_cast<std::size_t>(i) % boxes.size()];
            box->blockSignals(true);
            box->toggle();
            box->blockSignals(false);
            CountedRedraw(*window);
        }
        return times;
    }
    if (work == "idle") {
        auto window = ShownPanel();
        RunTicks(window->Timer1(), 25); // start-up's paints and first ticks
        CountedTicks(window->Timer1(), times);
        return times;
    }
    if (work == "idle-floor") {
        QWidget window;
        window.resize(607, 496);
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, &window, [] {});
        timer.start();
        Show(window);
        RunTicks(&timer, 25);
        CountedTicks(&timer, times);
        return times;
    }
    if (work == "drag") {
        auto window = ShownPanel();
        window->Timer1()->stop();
        Drag(window->ui()->ae1Panel, times);
        return times;
    }
    if (work == "drag-floor") {
        QWidget window;
        window.resize(607, 496);
        auto* field = new FloorField(&window);
        field->setGeometry(100, 100, 75, 75);
        Show(window);
        Drag(field, times);
        return times;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s WORK [times]\n", argv[0]);
        return 2;
    }
    const QByteArray work(argv[1]);
    const int times = argc > 2 ? std::atoi(argv[2]) : 100;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int appArgc = 1;
    TApplication app(appArgc, argv);
    ApplyPanelLook(app);
    const int done = Run(work, times);
    if (done == 0) {
        std::fprintf(stderr, "unknown work %s\n", argv[1]);
        return 2;
    }
    std::printf("%d\n", done);
    return 0;
}

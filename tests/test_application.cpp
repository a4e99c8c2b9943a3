// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"
#include "Entry.h"
#include "Main.h"
#include "PanelLook.h"
#include "ToolkitPlatform.h"
#include "support/EntryChild.h"
#include "support/NoDeviceServices.h"
#include "support/Platform.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// An object whose event handler throws what it is told to.
class Thrower : public QObject {
public:
    // While empty, User events fall through to QObject::event like the others.
    std::function<void()> onEvent;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User && onEvent) {
            onEvent();
            // Reached only when the callback did not throw; an exception leaves through Qt's event
            // delivery, which is the path under test.
            return true;
        }
        return QObject::event(e);
    }
};

// Collects the messages that TApplication would show, so that no box blocks the test. The cast in
// app() is unchecked: the test program's application object must be a TApplication.
class ExceptionDisplay : public ::testing::Test {
protected:
    TApplication& app() { return *static_cast<TApplication*>(QCoreApplication::instance()); }
    void SetUp() override {
        app().setExceptionDisplay([this](const QString& m) { shown.push_back(m); });
    }
    // The display function captured this fixture, and the application outlives it; leaving it
    // installed would let a later exception write to a destroyed list.
    void TearDown() override { app().setExceptionDisplay({}); }
    QStringList shown;
};

// Queues a throwing event, a zero timer and a delayed exit. The loop passes only if it survives
// the first, still runs the second and ends through the third; the code 7 tells that exit from a
// loop that ended for another reason.
TEST_F(ExceptionDisplay, HandlerExceptionIsShownAndTheLoopGoesOn) {
    Thrower thrower;
    thrower.onEvent = [] { throw std::runtime_error("servo table broken"); };
    bool laterEventRan = false;
    // Posted and not sent, so the exception rises from the loop's own delivery. The queue takes
    // ownership of the event.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTimer::singleShot(0, [&] { laterEventRan = true; });
    QTimer::singleShot(20, [&] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 7);
    EXPECT_EQ(shown, QStringList{QStringLiteral("servo table broken")});
    EXPECT_TRUE(laterEventRan);
}

// An int carries no what() text. The size is asserted first, because one empty message means the
// exception was shown, while no message means it was lost.
TEST_F(ExceptionDisplay, NonExceptionIsShownWithAnEmptyMessage) {
    Thrower thrower;
    thrower.onEvent = [] { throw 42; };
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QString());
}

// Tick 2 throws, tick 3 shows that the timer still runs after it, and tick 4 ends the loop. The
// count is raised before the throw, so the exception occurs once and the final count is 4.
TEST_F(ExceptionDisplay, TimerHandlerExceptionIsCaught) {
    int ticks = 0;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 2) {
            throw std::logic_error("tick");
        }
        if (ticks == 4) {
            QCoreApplication::exit(0);
        }
    });
    timer.start();
    QCoreApplication::exec();
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(shown, QStringList{QStringLiteral("tick")});
}

// One way for building the window to fail: create throws, and expected is the message to be shown
// for it.
struct CreationCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::function<std::unique_ptr<QWidget>()> create;
    QString expected;
};

class WindowCreation : public ExceptionDisplay,
                       public ::testing::WithParamInterface<CreationCase> {};

// No window ever exists here, so RunPanel must return without waiting for one to close. The
// failure shows in the message, not in the return value.
TEST_P(WindowCreation, ExceptionIsShownAndTheProgramReturnsZero) {
    EXPECT_EQ(RunPanel(app(), GetParam().create), 0);
    EXPECT_EQ(shown, QStringList{GetParam().expected});
}

// The second case throws a character pointer, which is not a std::exception, so its text is not
// shown and the expected message is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowCreation,
    ::testing::Values(CreationCase{"exception",
                                   []() -> std::unique_ptr<QWidget> {
                                       throw std::runtime_error("no form");
                                   },
                                   QStringLiteral("no form")},
                      CreationCase{"non_exception",
                                   []() -> std::unique_ptr<QWidget> { throw "text"; }, QString()}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ExceptionDisplay, RunPanelRunsTheLoopUntilTheWindowCloses) {
    QWidget* created = nullptr;
    const int rc = RunPanel(app(), [&] {
        auto w = std::make_unique<QWidget>();
        created = w.get();
        // The window is the timer's context object, so the call is dropped if the window is
        // destroyed first. The pointer is kept because ownership passes to RunPanel.
        QTimer::singleShot(10, created, [created] { created->close(); });
        return w;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(shown.isEmpty());
}

// Four arguments go in and one comes out. Qt would otherwise take -reverse and -stylesheet for
// itself when the application object is built.
TEST(ProgramEntry, QtGetsTheProgramNameAlone) {
    char name[] = "tarnel-panel";
    char reverse[] = "-reverse";
    char style[] = "-stylesheet";
    char file[] = "look.qss";
    char* argv[] = {name, reverse, style, file, nullptr};
    ProgramNameOnly qt(4, argv);
    EXPECT_EQ(qt.argc(), 1);
    // Compares addresses, not text: the name is passed on and not copied.
    EXPECT_EQ(qt.argv()[0], name);
    EXPECT_EQ(qt.argv()[1], nullptr);

    // A program started without even its name still gives Qt one.
    ProgramNameOnly nameless(0, argv + 4);
    // argv + 4 is the terminating null, an empty argument list, so this name has to come from
    // ProgramNameOnly itself.
    EXPECT_EQ(nameless.argc(), 1);
    // Must be an assertion that stops the test, since strlen below cannot take null.
    ASSERT_NE(nameless.argv()[0], nullptr);
    EXPECT_GT(std::strlen(nameless.argv()[0]), 0u);
}

// Each entry in a child process: the panel's over a stand-in for hidapi
// that has no device, the demo's over its emulator. Both install the
// toolkit's services, so a device command's message appears in a modal box
// over the window with one OK button, not on the error stream.
TEST(ProgramEntry, EachEntryInstallsItsLinkAndTheQtPlatform) {
    const struct {
        const char* entry;
        std::vector<std::pair<const char*, const char*>> expected;
    } cases[] = {
        {"panel",
         {{"exit", "0"},
          {"entry-returned", "0"},
          {"link-opens", "1"},
          {"status", "  Disconnected"},
          {"status-accessible-name", "  Disconnected"},
          {"RXGain-visible", "yes"},
          {"platform", "qt"},
          {"box", "A message from the entry test."},
          {"box-modal", "yes"},
          {"box-parent-is-window", "yes"},
          {"box-buttons", "1"}}},
        {"demo",
         {{"exit", "0"},
          {"entry-returned", "0"},
          {"status", "  Demo: connected to its built-in device"},
          {"status-accessible-name", "  Demo: connected to its built-in device"},
          {"platform", "qt"},
          {"box", "Programming Successful."},
          {"box-modal", "yes"},
          {"box-parent-is-window", "yes"},
          {"box-buttons", "1"},
          {"readback-box", "Readback successful"},
          {"after-readback", "Training"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const auto report = RunEntryInChild(QString::fromLatin1(c.entry), {});
        const QString errors = report.value(QStringLiteral("stderr"));
        for (const auto& [key, value] : c.expected) {
            // A key the child never reported reads as an empty string and so fails here; the
            // child's error output is added to explain why.
            EXPECT_EQ(report.value(QString::fromLatin1(key)).toStdString(), value)
                << key << "\n"
                << errors.toStdString();
        }
        // The panel's message contains "entry test"; finding it on stderr would mean that a
        // console platform was installed and not the Qt one.
        EXPECT_FALSE(errors.contains(QStringLiteral("entry test")));
        if (std::strcmp(c.entry, "demo") == 0) {
            // The emulator's reads wait as a device's do, at least 1 ms
            // each, so the demo's commands take a device's time.
            EXPECT_GE(report.value(QStringLiteral("idle-reads-ms")).toInt(), 10);
        }
    }
}

// Runs the panel twice, without and with options that Qt itself understands, and expects the same
// direction, style and geometry from both.
TEST(ProgramEntry, QtCommandLineOptionsChangeNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sheet = dir.filePath(QStringLiteral("look.qss"));
    {
        // The inner scope closes the file, so its content is written out before the child could
        // read it.
        QFile f(sheet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("QWidget { background: red; }\n");
    }
    const auto plain = RunEntryInChild(QStringLiteral("panel"), {});
    const auto withOptions =
        RunEntryInChild(QStringLiteral("panel"),
                        {QStringLiteral("-reverse"), QStringLiteral("-stylesheet"), sheet,
                         QStringLiteral("-qwindowgeometry"), QStringLiteral("300x200+50+60")});
    // A child that failed would leave the report nearly empty, and the comparisons below would say
    // little.
    ASSERT_EQ(withOptions.value(QStringLiteral("exit")), QStringLiteral("0"))
        << withOptions.value(QStringLiteral("stderr")).toStdString();
    EXPECT_EQ(withOptions.value(QStringLiteral("application-direction")),
              QStringLiteral("left-to-right"));
    EXPECT_EQ(withOptions.value(QStringLiteral("TX1_On-direction")),
              QStringLiteral("left-to-right"));
    EXPECT_EQ(withOptions.value(QStringLiteral("style-sheet")), QString());
    for (const char* key : {"application-direction", "window-direction", "TX1_On-direction",
                            "style-sheet", "window-geometry", "TX1_On-geometry"}) {
        const QString k = QString::fromLatin1(key);
        // Without this, a key missing from both reports would compare as two equal empty strings.
        ASSERT_TRUE(plain.contains(k)) << key;
        EXPECT_EQ(withOptions.value(k), plain.value(k)) << key;
    }
}

// QT_QPA_PLATFORM as it was before the test, whatever the test did to it.
class SavedPlatformVariable {
public:
    // qgetenv returns an empty array both for an unset variable and for an empty one, so whether
    // it was set is remembered separately.
    SavedPlatformVariable() : had_(qEnvironmentVariableIsSet(Name)), value_(qgetenv(Name)) {}
    ~SavedPlatformVariable() {
        if (had_) {
            qputenv(Name, value_);
        } else {
            qunsetenv(Name);
        }
    }
    // A copy would restore the variable a second time, possibly over a later change.
    SavedPlatformVariable(const SavedPlatformVariable&) = delete;
    SavedPlatformVariable& operator=(const SavedPlatformVariable&) = delete;
    static constexpr const char* Name = "QT_QPA_PLATFORM";

private:
    bool had_;
    QByteArray value_;
};

TEST(ToolkitPlatform, TheBuiltInFontsEngineUnlessTheUserNamedAPlatform) {
    const SavedPlatformVariable saved;
    // The tests may themselves run with a platform set, which would hide the default choice.
    qunsetenv(SavedPlatformVariable::Name);
    ChooseToolkitPlatform();
    if (ExpectedToolkitPlatform != nullptr) {
        EXPECT_EQ(qgetenv(SavedPlatformVariable::Name).toStdString(), ExpectedToolkitPlatform);
    } else {
        // With no expected platform, the function must leave the variable unset, so that Qt
        // chooses.
        EXPECT_FALSE(qEnvironmentVariableIsSet(SavedPlatformVariable::Name));
    }
    // The second half: a value already present must survive the call unchanged.
    qputenv(SavedPlatformVariable::Name, "offscreen");
    ChooseToolkitPlatform();
    EXPECT_EQ(qgetenv(SavedPlatformVariable::Name).toStdString(), "offscreen");
}

// The window carries the pictures its desktop entry's icon is installed
// from, at every size up to 128 pixels.
TEST(WindowIcon, TheDesktopEntrysPictures) {
    NoDeviceForm form;
    const QIcon icon = form.windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        const QImage installed(
            QStringLiteral(QT_TESTCASE_SOURCEDIR "/../packaging/icons/tarnel-panel-%1.png")
                .arg(size));
        // An image file that is missing or unreadable loads as a null image, so this stops before
        // the comparison.
        ASSERT_FALSE(installed.isNull());
        // QIcon can scale a larger picture down to the size asked for, so the size is also looked
        // up among those the icon really holds.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        // Compared premultiplied: the pixmap holds its pixels so, and the
        // round trip rounds the translucent ones.
        const QImage shown = icon.pixmap(QSize(size, size))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Both sides are in the same format, so equality here means the same size and the same
        // pixels.
        EXPECT_TRUE(shown == installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

} // namespace

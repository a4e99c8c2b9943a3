// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Platform.h"
#include "support/ScaledRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

const char* const ExpectedAccessHint =
    "A Tarnel device is attached, but access to it was denied. Install the udev rule "
    "70-tarnel-panel.rules into /usr/lib/udev/rules.d/ or /etc/udev/rules.d/, run "
    "\"udevadm control --reload\", then unplug the device, plug it in again and restart "
    "the panel.";

// Linux also needs the rule that gives the user the device.
const char* const ExpectedNoDeviceHint =
    "No Tarnel device was found. Plug it in and start the panel again, since the panel looks "
    "for it only when it starts; the udev rule 70-tarnel-panel.rules gives you access to it.";

const char* const ExpectedToolkitPlatform = nullptr;

// DejaVu alone, through a fontconfig file of its own.
void UseOtherFonts(const QString& scratch, QProcessEnvironment& extra) {
    const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu");
    ASSERT_TRUE(QFile::exists(dejavu + QStringLiteral("/DejaVuSans.ttf")))
        << "needs fonts-dejavu-core";
    // The machine's rendering settings (conf.d), but no folder of fonts
    // other than DejaVu's.
    const QString config = QDir(scratch).filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n"
                              "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                              "<fontconfig>\n"
                              "  <dir>%1</dir>\n"
                              "  <cachedir>%2</cachedir>\n"
                              "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                              "</fontconfig>\n")
                   .arg(dejavu, QDir(scratch).filePath(QStringLiteral("cache")))
                   .toUtf8());
    file.close();
    extra.insert(QStringLiteral("FONTCONFIG_FILE"), config);
}

void ExpectOtherFontsInForce(const QStringList& families) {
    EXPECT_TRUE(families.contains(QStringLiteral("DejaVu Sans")))
        << "the configuration is not in force";
    // Besides DejaVu and the built-in faces: the toolkit's names of the
    // three generic families, which are not fonts of their own.
    const QStringList generic = {QStringLiteral("Sans Serif"), QStringLiteral("Serif"),
                                 QStringLiteral("Monospace")};
    for (const QString& family : families) {
        EXPECT_TRUE(family.startsWith(QLatin1String("DejaVu")) ||
                    family == QLatin1String("Liberation Sans") || generic.contains(family))
            << "the configuration sees " << family.toStdString();
    }
}

// The AT-SPI bridge of the X11 platform, on a session bus of the child's own
// (dbus-run-session) with the accessibility bus started on it, told to listen
// as it does for a screen reader (QT_LINUX_ACCESSIBILITY_ALWAYS_ON), on an
// Xvfb of its own. The accessibility bus's socket goes into a runtime folder
// of the child's own, so parallel runs never meet.
void RunWhereAssistiveTechnologyListens(const QString& filter, int tests) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess server;
    // -displayfd 1: the server writes its display number on its output once
    // it accepts connections.
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("1024x768x24")});
    ASSERT_TRUE(server.waitForStarted()) << "needs xvfb";
    QByteArray display;
    while (!display.contains('\n') && server.waitForReadyRead(30000)) {
        display += server.readAllStandardOutput();
    }
    ASSERT_TRUE(display.contains('\n')) << "Xvfb gave no display";

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"),
               QStringLiteral(":") + QString::fromLatin1(display.trimmed()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("TARNEL_TEST_ASSISTIVE"), QStringLiteral("1"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The accessibility bus is started on request; the bridge only finds one
    // already running, as a desktop session has.
    child.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("dbus-send --session --print-reply --dest=org.a11y.Bus "
                                "/org/a11y/bus org.a11y.Bus.GetAddress >/dev/null && "
                                "exec \"$0\" \"$1\""),
                 QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=") + filter});
    const bool finished = child.waitForFinished(90000);
    server.terminate();
    server.waitForFinished();
    ASSERT_TRUE(finished) << "needs dbus-run-session and at-spi2-core";
    ExpectChildPassed(child, tests);
}

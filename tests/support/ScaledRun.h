// SPDX-License-Identifier: GPL-3.0-or-later
// Runs tests of this binary again in a child process, for what must be set
// before the application object exists: QT_SCALE_FACTOR=2, or a font
// configuration. The child's tests skip themselves when they do not find
// what the parent set, so a pass must be a real pass.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

// Expects the finished child to have passed `tests` tests and skipped none.
inline void ExpectChildPassed(QProcess& child, int tests) {
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    const QString passed = tests == 1 ? QStringLiteral("[  PASSED  ] 1 test.")
                                      : QStringLiteral("[  PASSED  ] %1 tests.").arg(tests);
    EXPECT_TRUE(out.contains(passed)) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("SKIPPED"))) << out.toStdString();
}

// Expects the child, run with `filter` and the system environment plus
// `extra` (in `workingDirectory` when given), to pass `tests` tests and skip
// none.
inline void ExpectChildPasses(const QString& filter, const QProcessEnvironment& extra,
                              int tests = 1, const QString& workingDirectory = QString()) {
    QProcess child;
    if (!workingDirectory.isEmpty()) {
        child.setWorkingDirectory(workingDirectory);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(extra);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + filter});
    ASSERT_TRUE(child.waitForFinished(60000));
    ExpectChildPassed(child, tests);
}

inline void ExpectScaledChildPasses(const QString& filter) {
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    ExpectChildPasses(filter, extra);
}

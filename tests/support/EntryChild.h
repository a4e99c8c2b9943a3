// SPDX-License-Identifier: GPL-3.0-or-later
// The program entries, run in a child process of the test binary: the
// toolkit's application object exists once per process, and an entry makes
// its own. `tarnel_tests --entry panel|demo [arguments...]` runs PanelMain
// (over a stand-in for hidapi that has no device) or DemoMain with the
// arguments, writes what the running program shows as "key: value" lines on
// stdout, and closes the window, which ends the entry.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

bool IsEntryChild(int argc, char** argv);
int RunEntryChild(int argc, char** argv);

// From the parent: runs the entry `which` with `arguments` under the
// offscreen platform and returns its report; "exit" holds the exit code, or
// "none" when it did not end by itself.
QMap<QString, QString> RunEntryInChild(const QString& which, const QStringList& arguments);

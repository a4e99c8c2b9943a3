// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests expect where Linux and Windows differ, said once for each
// system: PlatformUnix.cpp or PlatformWindows.cpp, chosen by the build.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The tooltip of a device that is there but refused, word for word: it asks
// for what frees the device on this system and for nothing else.
extern const char* const ExpectedAccessHint;
// The same for no device at all: plug it in and start again, in this
// system's words.
extern const char* const ExpectedNoDeviceHint;

// Runs this binary's tests that match `filter` in a child process where an
// assistive technology listens, with TARNEL_TEST_ASSISTIVE set, and expects
// `tests` of them to pass; skips where this system's tests cannot have one.
void RunWhereAssistiveTechnologyListens(const QString& filter, int tests);

// The toolkit platform the entries choose where the user named none;
// nullptr where Qt's own choice serves.
extern const char* const ExpectedToolkitPlatform;

// Into `extra`, for a child process: fonts other than the built-in faces,
// and none of this machine's own configuration of them; any files it needs
// are made in the folder `scratch`.
void UseOtherFonts(const QString& scratch, QProcessEnvironment& extra);
// In that child: what UseOtherFonts gave is what the toolkit sees.
void ExpectOtherFontsInForce(const QStringList& families);

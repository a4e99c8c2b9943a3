// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Platform.h"

#include <QFileInfo>
#include <gtest/gtest.h>

// Closing the program that holds the device frees it; unplugging does not
// help, so the hint does not ask for it. Windows has no udev.
const char* const ExpectedAccessHint =
    "A Tarnel device is attached, but access to it was denied: another program has it open. "
    "Close that program, then restart the panel.";

// Nothing to install on Windows: no udev rule, no driver.
const char* const ExpectedNoDeviceHint =
    "No Tarnel device was found. Plug it into a USB port and start the panel again, since the "
    "panel looks for it only when it starts.";

// Qt's FreeType engine draws the built-in font as on Linux.
const char* const ExpectedToolkitPlatform = "windows:fontengine=freetype";

// There is no fontconfig: the offscreen platform reads the fonts of
// QT_QPA_FONTDIR alone. The tests' own run has none but the built-in faces;
// the child is given every font of the system's folder.
void UseOtherFonts(const QString& /*scratch*/, QProcessEnvironment& extra) {
    const QString fonts = qEnvironmentVariable("WINDIR") + QStringLiteral("/Fonts");
    ASSERT_TRUE(QFileInfo(fonts).isDir()) << fonts.toStdString();
    extra.insert(QStringLiteral("QT_QPA_FONTDIR"), fonts);
}

void ExpectOtherFontsInForce(const QStringList& families) {
    // The system's font folder: more than the built-in face.
    EXPECT_GT(families.size(), 1) << "the font folder is not in force";
    EXPECT_FALSE(qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"));
}

// Qt's UI Automation bridge listens once a client has asked the window for
// its provider; the tests run on the offscreen platform, which has no
// bridge, and Wine has no client that would ask.
void RunWhereAssistiveTechnologyListens(const QString& /*filter*/, int /*tests*/) {
    GTEST_SKIP() << "no UI Automation client under the offscreen platform";
}

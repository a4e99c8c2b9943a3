// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Platform.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

const char* const ExpectedAccessHint =
    "A Tarnel device is attached, but access to it was denied. Install the udev rule "
    "70-tarnel-panel.rules into /usr/lib/udev/rules.d/ or /etc/udev/rules.d/, run "
    "\"udevadm control --reload\", then unplug the device, plug it in again and restart "
    "the panel.";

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

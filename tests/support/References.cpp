// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/References.h"

#include <QCoreApplication>
#include <QDir>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace {

// Turns a shown picture into a pass or a failure against a stored PNG. LooksLikeReference()
// normalises the picture, then either writes it as the new reference or loads the stored one and
// hands both to SamePixels(), which also takes two images directly. SamePixels() settles the size
// before it compares pixels, and on a mismatch keeps the shown picture in a folder found through
// QCoreApplication, so the application object must exist by then.
QString ReferencePath(const QString& name) {
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/references/%1.png").arg(name);
}

// Just the exact value 1 switches to writing; unset, empty or "true" all compare.
bool Updating() {
    return qEnvironmentVariable("TARNEL_UPDATE_REFERENCES") == QLatin1String("1");
}

// Alpha kept only where the picture has it, so an opaque picture's file
// says so.
QImage Comparable(const QImage& image) {
    QImage plain = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                 : QImage::Format_RGB32);
    plain.setDevicePixelRatio(1.0);
    return plain;
}

// The largest of the four channel gaps, not their sum: (10, 20, 30) against (12, 15, 30) at equal
// alpha gives 5. Zero therefore means identical pixels.
int ChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

} // namespace

// QString::number() writes no trailing zeros, so a ratio of 1.0 gives "servo-25-1x".
QString ReferenceName(const QString& picture, qreal ratio) {
    return QStringLiteral("%1-%2x").arg(picture, QString::number(ratio));
}

QImage Reference(const QString& name) {
    return QImage(ReferencePath(name));
}

testing::AssertionResult LooksLikeReference(const QImage& shown, const QString& name) {
    const QImage actual = Comparable(shown);
    if (Updating()) {
        if (!actual.save(ReferencePath(name), "PNG", 9)) {
            return testing::AssertionFailure()
                   << "could not write " << ReferencePath(name).toStdString();
        }
        return testing::AssertionSuccess();
    }
    const QImage stored = Reference(name);
    // Stopped here, a missing file is reported as such; further on it would show up as a 0 x 0
    // size mismatch.
    if (stored.isNull()) {
        return testing::AssertionFailure() << "no reference " << ReferencePath(name).toStdString()
                                           << " (TARNEL_UPDATE_REFERENCES=1 makes one)";
    }
    return SamePixels(actual, stored, name);
}

testing::AssertionResult SamePixels(const QImage& shown, const QImage& wanted,
                                    const QString& name) {
    const QImage actual = Comparable(shown);
    const QImage expected = Comparable(wanted).convertToFormat(actual.format());
    testing::AssertionResult failure = testing::AssertionFailure();
    // Sizes come first because the loop below reads both images at the shown picture's
    // coordinates.
    if (expected.size() != actual.size()) {
        failure << name.toStdString() << ": " << actual.width() << " x " << actual.height()
                << " pixels, the reference " << expected.width() << " x " << expected.height();
    } else {
        // Starts null and grows to the box around the differences: pixels at (3, 4) and (7, 2) are
        // reported as x 3..7, y 2..4.
        QRect where;
        int differing = 0;
        int most = 0;
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                const int by = ChannelDifference(actual.pixel(x, y), expected.pixel(x, y));
                if (by != 0) {
                    ++differing;
                    most = std::max(most, by);
                    where |= QRect(x, y, 1, 1);
                }
            }
        }
        if (differing == 0) {
            return testing::AssertionSuccess();
        }
        failure << name.toStdString() << ": " << differing << " of "
                << actual.width() * actual.height() << " pixels differ, by up to " << most
                << " in a channel, within x " << where.left() << ".." << where.right() << ", y "
                << where.top() << ".." << where.bottom();
    }
    // Beside the test program, in the build tree: a child's working folder
    // is often a temporary one.
    const QDir folder(QCoreApplication::applicationDirPath() +
                      QStringLiteral("/reference-failures"));
    // QImage::save() creates no folder; mkpath() does, and also succeeds when it is already there.
    folder.mkpath(QStringLiteral("."));
    const QString kept = folder.filePath(name + QStringLiteral(".png"));
    actual.save(kept, "PNG");
    return failure << "; the picture shown is in " << kept.toStdString();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelLook.h"

#include "PanelFont.h"
#include "PanelStyle.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QResource>

namespace {

// The two faces of Liberation Sans the window uses (resources/fonts), built
// into the program: the layout's label and box sizes were measured in it,
// and a machine without it would substitute a wider face and cut captions
// off. Loaded once, however often the look is applied.
void LoadPanelFonts() {
    static const bool loaded = [] {
        for (const char* face :
             {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"}) {
            const QResource resource(QString::fromLatin1(face));
            // Stored uncompressed, so the font database can read it in place.
            const QByteArray data =
                resource.compressionAlgorithm() == QResource::NoCompression
                    ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                              static_cast<qsizetype>(resource.size()))
                    : resource.uncompressedData();
            if (QFontDatabase::addApplicationFontFromData(data) < 0) {
                qWarning("tarnel-panel: the built-in font %s could not be loaded", face);
            }
        }
        return true;
    }();
    (void)loaded;
}

// The icon's drawn pictures, each given as it is for its own size at any
// scale. Up to Qt 6.7 an icon asked for a size at a scale is asked for the
// size times the scale, so at 2 the window manager's 16-pixel entry would be
// the 32-pixel picture and its 22-pixel one a resampled 44.
class PanelIconEngine : public QIconEngine {
public:
    PanelIconEngine() {
        for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
            // Read as PNG, not detected: detecting the format loads every
            // image format plugin to ask whether it reads the file.
            QImageReader reader(QStringLiteral(":/icons/tarnel-panel-%1.png").arg(size), "png");
            reader.setAutoDetectImageFormat(false);
            drawn_.addPixmap(QPixmap::fromImage(reader.read()));
        }
    }
    QIconEngine* clone() const override { return new PanelIconEngine(*this); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return drawn_.availableSizes(mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return drawn_.pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        const QSize logical = (QSizeF(size) / scale).toSize();
        return pixmap(availableSizes(mode, state).contains(logical) ? logical : size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        drawn_.paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    QIcon drawn_;
};

} // namespace

QIcon PanelIcon() {
    // The pictures the desktop entry's icon is installed from, so that docks
    // and task switchers pick a sharp one. Up to 128 pixels: a window icon
    // is never drawn larger.
    return QIcon(new PanelIconEngine);
}

void ApplyPanelLook(QApplication& app) {
    LoadPanelFonts();
    app.setWindowIcon(PanelIcon());
    app.setStyle(new PanelStyle);
    // The layout was designed for an 8-point (11-pixel) "MS Sans Serif".
    // Liberation Sans is the nearest sans-serif; we ship it with the program
    // (LoadPanelFonts above). Condensed slightly, its captions fit the
    // layout's label and box sizes.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PanelFontPixelSize);
    font.setStretch(PanelFontStretch);
    TunePanelFont(font);
    app.setFont(font);
}

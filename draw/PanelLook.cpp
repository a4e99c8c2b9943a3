// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelLook.h"

#include "PanelFont.h"
#include "PanelStyle.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QResource>

#include <algorithm>
#include <iterator>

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

constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128};

// The icon's pictures as they were drawn, for the window manager, which
// picks among them by their size in pixels. Up to Qt 6.7 an icon asked for a
// size at a scale is asked for the size times the scale, so at 2 the window's
// 16-pixel entry would be the 32-pixel picture and the 22-pixel one a
// resampled 44: asked for one of the drawn sizes at any scale, this icon
// gives that picture itself.
class PanelIconEngine : public QIconEngine {
public:
    PanelIconEngine() {
        for (const int size : IconSizes) {
            // Named as PNG and not detected: otherwise the reader loads
            // every image format plugin to ask whether it reads PNG.
            QImageReader reader(QStringLiteral(":/icons/tarnel-panel-%1.png").arg(size), "png");
            reader.setAutoDetectImageFormat(false);
            pictures_.append(QPixmap::fromImage(reader.read()));
        }
    }
    QIconEngine* clone() const override { return new PanelIconEngine(*this); }
    QString key() const override { return QStringLiteral("TarnelPanelIcon"); }
    bool isNull() override { return false; }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        // Only the normal, off pictures were drawn.
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (const int size : IconSizes) {
                sizes.append(QSize(size, size));
            }
        }
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return picture(size).size().boundedTo(size);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QPixmap& best = picture(size);
        if (best.size().width() <= size.width() && best.size().height() <= size.height()) {
            return best;
        }
        return best.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        const QSize drawn = (QSizeF(size) / scale).toSize();
        if (scale != 1.0 && drawnSize(drawn)) {
            return picture(drawn);
        }
        return pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap shown = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), shown);
    }

private:
    static bool drawnSize(const QSize& size) {
        return size.width() == size.height() &&
               std::find(std::begin(IconSizes), std::end(IconSizes), size.width()) !=
                   std::end(IconSizes);
    }
    // The drawn picture of that size, else the smallest larger one, else the
    // largest.
    const QPixmap& picture(const QSize& size) const {
        for (const QPixmap& p : pictures_) {
            if (p.width() >= size.width() && p.height() >= size.height()) {
                return p;
            }
        }
        return pictures_.back();
    }

    QList<QPixmap> pictures_;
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

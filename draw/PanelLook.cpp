// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelLook.h"

#include "PanelStyle.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <memory>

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

// The icon's sizes are known without decoding a picture, and offscreen no
// picture is ever asked for: the PNGs are decoded on the first request, not
// at start-up. Under X11 the window's mapping asks for every size at once.
// Clones share the decoded icon.
class PanelIconEngine : public QIconEngine {
public:
    PanelIconEngine() : decoded_(std::make_shared<QIcon>()) {}
    QIconEngine* clone() const override { return new PanelIconEngine(*this); }
    QString key() const override { return QStringLiteral("TarnelPanelIcon"); }
    bool isNull() override { return false; }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        // As a QIcon built from the files lists them: only the normal, off
        // pictures were added.
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (const int size : IconSizes) {
                sizes.append(QSize(size, size));
            }
        }
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return decoded().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return decoded().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        decoded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon& decoded() {
        if (decoded_->isNull()) {
            for (const int size : IconSizes) {
                // Named as PNG and not detected: otherwise the reader loads
                // every image format plugin to ask whether it reads PNG.
                QImageReader reader(QStringLiteral(":/icons/tarnel-panel-%1.png").arg(size), "png");
                reader.setAutoDetectImageFormat(false);
                decoded_->addPixmap(QPixmap::fromImage(reader.read()));
            }
        }
        return *decoded_;
    }

    std::shared_ptr<QIcon> decoded_;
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
    app.setFont(font);
}

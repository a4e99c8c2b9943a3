#include "Application.h"

#include "PanelStyle.h"

#include <QFont>
#include <QMessageBox>
#include <QWidget>
#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TApplication::ShowException(const QString& message) {
    if (display_) {
        display_(message);
        return;
    }
    QMessageBox::critical(activeWindow(), QStringLiteral("Tarnel Control Panel"), message);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    return false;
}

int RunPanel(TApplication& app, const std::function<std::unique_ptr<QWidget>()>& createWindow) {
    try {
        std::unique_ptr<QWidget> window = createWindow();
        window->show();
        app.exec();
    } catch (const std::exception& e) {
        app.ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        app.ShowException(QString());
    }
    return 0;
}

void ApplyPanelLook(QApplication& app) {
    app.setStyle(new PanelStyle);
    // The layout was designed for an 8-point (11-pixel) "MS Sans Serif".
    // Liberation Sans is the nearest sans-serif we ship; condensed slightly,
    // its captions fit the layout's label and box sizes.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PanelFontPixelSize);
    font.setStretch(PanelFontStretch);
    app.setFont(font);
}

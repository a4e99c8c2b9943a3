// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

#include <algorithm>

namespace {

// A frame drawn by the toolkit keeps its buttons (close, maximise, minimise)
// and their margins right of the title, about 80 pixels, and centres the
// title over the whole width: the same again on the left.
constexpr int TitleBarButtonsRoom = 80;
// Such a frame draws its title in the application's font at 14 pixels.
constexpr int TitleBarFontPixels = 14;

} // namespace

PanelMessageBox::PanelMessageBox(Icon icon, const QString& title, const QString& text,
                                 QWidget* parent)
    : QMessageBox(icon, title, text, QMessageBox::Ok, parent) {
    // QMessageBox sizes itself to its layout's minimum width whenever it is
    // shown or its platform window changes; a row as wide as the title needs
    // keeps that width from falling below it.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addItem(new QSpacerItem(WidthForTitle(windowTitle()), 0, QSizePolicy::Fixed,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

int PanelMessageBox::WidthForTitle(const QString& title) {
    QFont titleFont = QApplication::font();
    const int inAppFont = QFontMetrics(titleFont).horizontalAdvance(title);
    titleFont.setPixelSize(TitleBarFontPixels);
    const int inTitleFont = QFontMetrics(titleFont).horizontalAdvance(title);
    return std::max(inAppFont, inTitleFont) + 2 * TitleBarButtonsRoom;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The widget style of the panel: Fusion, with the few metrics changed that
// the layout's tight, fixed geometry needs.
#pragma once

#include <QProxyStyle>

class PanelStyle : public QProxyStyle {
    Q_OBJECT
public:
    PanelStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

// Horizontal stretch of the window font, in percent. The layout was drawn for
// a face a little narrower than Liberation Sans; condensing it this much lets
// every caption fit the label sizes the layout gives.
inline constexpr int PanelFontStretch = 90;
inline constexpr int PanelFontPixelSize = 11;

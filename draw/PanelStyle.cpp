// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

PanelStyle::PanelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int PanelStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
    switch (metric) {
    // Fusion leaves 6 pixels between box and caption; the layout's check
    // boxes ("Center" in 49 pixels) only have room for the 4 of the desktop
    // they were designed on.
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return 4;
    // The sliders are 9 pixels high: a thumb of Fusion's 15 would be cut off.
    case PM_SliderThickness:
    case PM_SliderControlThickness:
    case PM_SliderLength:
        return 9;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void PanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // An etched line exactly on the frame rectangle (Fusion's own frame
    // would move itself down by a caption height).
    const QRect r = option->rect;
    painter->save();
    painter->setPen(option->palette.color(QPalette::Light));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r.adjusted(1, 1, -1, -1));
    painter->setPen(option->palette.color(QPalette::Mid));
    painter->drawRect(r.adjusted(0, 0, -2, -2));
    painter->restore();
}

// Group boxes carry their caption in the frame line, eight pixels in from the
// left, and the frame runs behind the caption's middle; Fusion would put the
// caption above the frame and push the frame down onto the first row of
// controls.
QRect PanelStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl sub, const QWidget* widget) const {
    if (control == CC_GroupBox) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            const QRect r = box->rect;
            const int textHeight = box->fontMetrics.height();
            switch (sub) {
            case SC_GroupBoxLabel:
                return QRect(r.left() + 8, r.top(), box->fontMetrics.horizontalAdvance(box->text),
                             textHeight);
            case SC_GroupBoxFrame:
                return r.adjusted(0, textHeight / 2, 0, 0);
            case SC_GroupBoxContents:
                return r.adjusted(2, textHeight, -2, -2);
            default:
                break;
            }
        }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

void PanelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    const auto* box =
        control == CC_GroupBox ? qstyleoption_cast<const QStyleOptionGroupBox*>(option) : nullptr;
    if (box == nullptr || box->text.isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The frame first, with the caption's place cut out, then the caption.
    QStyleOptionGroupBox frame(*box);
    frame.subControls = box->subControls & SC_GroupBoxFrame;
    painter->save();
    QRegion outside(box->rect);
    outside -= subControlRect(control, box, SC_GroupBoxLabel, widget);
    painter->setClipRegion(outside);
    QProxyStyle::drawComplexControl(control, &frame, painter, widget);
    painter->restore();

    QStyleOptionGroupBox rest(*box);
    rest.subControls = box->subControls & ~SC_GroupBoxFrame;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

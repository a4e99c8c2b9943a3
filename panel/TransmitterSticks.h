// SPDX-License-Identifier: GPL-3.0-or-later
// The stick drag's view interface over the window's widgets: a stick panel
// is the field, its image child (the stick picture) the knob.
#pragma once

#include "StickDrag.h"

#include <QWidget>

// The stick picture is 200 x 200 with the knob at its centre: the knob's point
// in the field is the picture's top left corner plus this.
inline constexpr int StickKnobOffset = 100;

class WidgetStickKnob : public StickKnob {
public:
    explicit WidgetStickKnob(QWidget* image) : image_(image) {}
    void moveTo(int left, int top) override { image_->move(left, top); }

private:
    QWidget* image_;
};

// Width and height in the panel's logical pixels, the same units the mouse
// positions arrive in, whatever the screen's scale factor.
class WidgetStickField : public StickField {
public:
    explicit WidgetStickField(const QWidget* panel) : panel_(panel) {}
    int width() const override { return panel_->width(); }
    int height() const override { return panel_->height(); }

private:
    const QWidget* panel_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of the window beyond what Qt gives each control
// by itself: the transmitter groups as groups, the sticks as controls with a
// value, the servo pictures with the position they show, the diagram in
// words. The announcements are sent only while an assistive technology
// listens, so without one the servo refresh and the drags cost what they
// cost without this layer.
#pragma once

class QWidget;

// Once per process, before the first window: the interfaces of the panel's
// own widgets.
void InstallPanelAccessibility();

// A stick moved, or a servo picture changed.
void AnnounceValueChange(QWidget* widget);
// What the diagram shows changed.
void AnnounceDescriptionChange(QWidget* widget);

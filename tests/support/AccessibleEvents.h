// SPDX-License-Identifier: GPL-3.0-or-later
// What an assistive technology is told: while one of these lives, every
// accessibility event Qt would hand the platform's bridge comes here instead.
// Qt sends events only while an assistive technology listens
// (QAccessible::isActive()), which only the platform's bridge can say: the
// tests that use this run where one listens (RunWhereAssistiveTechnologyListens).
#pragma once

#include <QAccessible>
#include <QObject>
#include <QVariant>

#include <vector>

struct SeenAccessibleEvent {
    QObject* object;
    QAccessible::Event type;
    QVariant value; // of a value change
};

class AccessibleEvents {
public:
    AccessibleEvents() {
        seen().clear();
        previous_ = QAccessible::installUpdateHandler(&AccessibleEvents::record);
    }
    ~AccessibleEvents() {
        QAccessible::installUpdateHandler(previous_);
        seen().clear();
    }
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    // The events of one kind about `object`, in order.
    static std::vector<SeenAccessibleEvent> of(const QObject* object, QAccessible::Event type) {
        std::vector<SeenAccessibleEvent> found;
        for (const SeenAccessibleEvent& e : seen()) {
            if (e.object == object && e.type == type) {
                found.push_back(e);
            }
        }
        return found;
    }
    static void clear() { seen().clear(); }

private:
    static std::vector<SeenAccessibleEvent>& seen() {
        static std::vector<SeenAccessibleEvent> events;
        return events;
    }
    static void record(QAccessibleEvent* event) {
        QVariant value;
        if (event->type() == QAccessible::ValueChanged) {
            value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        }
        seen().push_back({event->object(), event->type(), value});
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

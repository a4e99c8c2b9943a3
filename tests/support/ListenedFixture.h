// SPDX-License-Identifier: GPL-3.0-or-later
// The window where an assistive technology listens: for the child tests that
// RunWhereAssistiveTechnologyListens starts with TARNEL_TEST_ASSISTIVE set.
// Elsewhere they skip, and their parent test fails unless they passed there.
#pragma once

#include "support/InteractionFixture.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

class ListenedFixture : public InteractionFixture {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("TARNEL_TEST_ASSISTIVE")) {
            GTEST_SKIP() << "runs where an assistive technology listens, started by its "
                            "parent test (RunWhereAssistiveTechnologyListens)";
        }
        InteractionFixture::SetUp();
        // The bridge says so once it has reached the accessibility bus.
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 20000) {
            QTest::qWait(10);
        }
        ASSERT_TRUE(QAccessible::isActive()) << "the bridge never reached the bus";
    }
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The mix percentage: the number p from TX1's gain channel value, bit for bit
// as an x87 FPU computes it, and the captions of the two mix labels.
#include "Extended.h"
#include "MixPercent.h"
#include "support/LiveFixture.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>

namespace {

std::uint32_t Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

#if defined(__SIZEOF_INT128__)
// Reference by plain rational rounding: each step's exact value num / den *
// 2^exp is scaled into [2^(bits-1), 2^bits) and divided, the remainder
// deciding the rounding. Written apart from the production arithmetic, which
// works with bit lengths and shifts.
// __int128 is a GCC and Clang extension; the test is left out where it is missing.
__extension__ typedef unsigned __int128 u128;

struct Fp {
    bool negative;
    u128 m; // 0 only for zero
    int e;
};

Fp RoundRational(bool negative, u128 num, u128 den, int exp, int bits) {
    if (num == 0) {
        return {false, 0, 0};
    }
    while (num >= (den << bits)) {
        den <<= 1;
        ++exp;
    }
    while (num < (den << (bits - 1))) {
        num <<= 1;
        --exp;
    }
    u128 q = num / den;
    const u128 r = num % den;
    if (2 * r > den || (2 * r == den && (q & 1) != 0)) {
        ++q;
    }
    if (q == (u128{1} << bits)) {
        q >>= 1;
        ++exp;
    }
    return {negative, q, exp};
}

std::optional<float> SoftReference(int v) {
    const Fp r = RoundRational(false, 4, 50875, 0, 64); // 1 / 12718.75
    const Fp prod = RoundRational(v < 0, static_cast<u128>(v < 0 ? -v : v) * r.m, 1, r.e, 64);
    // prod + 0.5 exactly: both as integers times 2^prod.e.
    Fp sum{};
    if (prod.m == 0) {
        sum = {false, 1, -1};
    } else {
        const u128 half = u128{1} << (-1 - prod.e);
        if (!prod.negative) {
            sum = RoundRational(false, half + prod.m, 1, prod.e, 64);
        } else if (half >= prod.m) {
            sum = RoundRational(false, half - prod.m, 1, prod.e, 64);
        } else {
            sum = RoundRational(true, prod.m - half, 1, prod.e, 64);
        }
    }
    if (sum.m == 0) {
        return 0.0f;
    }
    const Fp f = RoundRational(sum.negative, sum.m, 1, sum.e, 24);
    const float magnitude = std::ldexp(static_cast<float>(static_cast<std::uint32_t>(f.m)), f.e);
    return f.negative ? -magnitude : magnitude;
}
#else
std::optional<float> SoftReference(int) {
    return std::nullopt;
}
#endif

// Reference on the FPU itself where long double is the x87 80-bit format.
std::optional<float> HardwareReference(int v) {
#if LDBL_MANT_DIG == 64
    volatile long double reciprocal = 1.0L / 12718.75L;
    volatile long double product = static_cast<long double>(v) * reciprocal;
    volatile long double sum = product + 0.5L;
    return static_cast<float>(sum);
#else
    (void)v;
    return std::nullopt;
#endif
}

TEST(MixPercent, ExamplesOfTheShare) {
    const struct {
        int v;
        int p;
    } cases[] = {{0, 50},
                 {127, 50},
                 {128, 51},
                 {-127, 49},
                 {-128, 48},
                 {1000, 57},
                 {-1000, 42},
                 {6359, 99},
                 {6420, 99},
                 {-6251, 1},
                 {-6359, 1},
                 // Multiples of 2035 make f * 100 a whole number in exact
                 // arithmetic; the float lands on either side of it, and
                 // below it (one less) at 4070 and -6105. Checked on an x87.
                 {2035, 66},
                 {-2035, 34},
                 {4070, 81},
                 {-4070, 18},
                 {6105, 98},
                 {-6105, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(MixPercent(static_cast<std::int16_t>(c.v)), c.p) << c.v;
    }
}

TEST(MixPercent, FractionsNearTheEndsOfTheRange) {
    // f * 100 as the examples give it: 100.48 at 6420, 0.85 at -6251 and
    // 0.003 at -6359.
    EXPECT_NEAR(MixFraction(6420) * 100.0, 100.48, 0.005);
    EXPECT_NEAR(MixFraction(-6251) * 100.0, 0.85, 0.005);
    EXPECT_NEAR(MixFraction(-6359) * 100.0, 0.003, 0.0005);
}

// The steps in the project's own extended-precision arithmetic, on every
// host.
float ExtendedReference(int v) {
    const Extended reciprocal = Extended::Quotient(4, 50875); // 1 / 12718.75
    return (reciprocal * Extended::Integer(v) + Extended::Binary(1, -1)).ToFloat();
}

TEST(MixPercent, EveryChannelValueMatchesTheExtendedPrecisionSteps) {
    for (int v = -32768; v <= 32767; ++v) {
        const float f = MixFraction(static_cast<std::int16_t>(v));
        ASSERT_EQ(Bits(f), Bits(ExtendedReference(v))) << "v = " << v;
        for (const auto& reference : {SoftReference(v), HardwareReference(v)}) {
            if (reference) {
                ASSERT_EQ(Bits(f), Bits(*reference)) << "v = " << v;
            }
        }
    }
}

TEST(MixPercent, TheSoftAndHardwareReferencesAgree) {
    // Guards the soft reference itself where the FPU can check it.
    if (!SoftReference(0) || !HardwareReference(0)) {
        GTEST_SKIP() << "needs both references";
    }
    for (int v = -6359; v <= 6420; ++v) {
        ASSERT_EQ(Bits(*SoftReference(v)), Bits(*HardwareReference(v))) << v;
    }
}

TEST(MixPercent, StaysWithinOneAndNinetyNineForEveryControlValue) {
    for (int v = -6359; v <= 6420; ++v) {
        const int p = MixPercent(static_cast<std::int16_t>(v));
        ASSERT_GE(p, 1) << v;
        ASSERT_LE(p, 99) << v;
    }
}

class MixDisplayTest : public LiveFixture {
protected:
    void setTraining(QRadioButton* gain, bool reversed) {
        radio("TrainingRadio")->setChecked(true);
        gain->setChecked(true);
        box("GainChanRev")->setChecked(reversed);
    }
    void expectLabels(const char* tx1, const char* tx2) {
        EXPECT_EQ(label("TX1MixLable")->text(), QString::fromLatin1(tx1));
        EXPECT_EQ(label("TX2MixLable")->text(), QString::fromLatin1(tx2));
    }
};

TEST_F(MixDisplayTest, TrainingShowsTheGainChannelShare) {
    const struct {
        int v;
        bool reversed;
        const char* tx1;
        const char* tx2;
    } cases[] = {{0, false, "50%", "50%"},    {6359, false, "99%", "1%"},
                 {6359, true, "1%", "99%"},   {6420, false, "99%", "1%"},
                 {-6359, false, "1%", "99%"}, {1000, false, "57%", "43%"},
                 {-1000, true, "58%", "42%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        setTraining(radio("Aux1Gain"), c.reversed);
        Tx1Channels[ChAux1] = static_cast<std::int16_t>(c.v);
        form().ShowMixPercentage();
        expectLabels(c.tx1, c.tx2);
    }
}

TEST_F(MixDisplayTest, TheGainRadioNamesItsChannelByUiPosition) {
    // ElevGain is UI position 1 and reads the elevator (index 2), not index 1.
    setTraining(radio("ElevGain"), false);
    Tx1Channels[ChElevator] = 1000;
    Tx1Channels[ChAileron] = -1000;
    form().ShowMixPercentage();
    expectLabels("57%", "43%");
}

TEST_F(MixDisplayTest, Aux2AsTheGainChannelIsFoundAndRead) {
    // AUX2 is the last gain radio: the search must reach it, and read AUX2,
    // not its neighbour AUX1, which stands elsewhere.
    Tx1Channels[ChAux1] = -6359;
    const struct {
        int v;
        bool reversed;
        const char* tx1;
        const char* tx2;
    } cases[] = {
        {1000, false, "57%", "43%"}, {1000, true, "43%", "57%"}, {6420, false, "99%", "1%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        setTraining(radio("Aux2Gain"), c.reversed);
        Tx1Channels[ChAux2] = static_cast<std::int16_t>(c.v);
        form().ShowMixPercentage();
        expectLabels(c.tx1, c.tx2);
    }
}

TEST_F(MixDisplayTest, GamingShowsTheRxGainInBoth) {
    radio("GamingRadio")->setChecked(true);
    for (int gain : {80, 63, 100}) {
        slider("RXGain")->setValue(gain);
        form().ShowMixPercentage();
        const QString text = QString::number(gain) + QLatin1Char('%');
        EXPECT_EQ(label("TX1MixLable")->text(), text);
        EXPECT_EQ(label("TX2MixLable")->text(), text);
    }
}

TEST_F(MixDisplayTest, OneOrNoTransmitterGivesFixedTexts) {
    const struct {
        bool tx1;
        bool tx2;
        const char* t1;
        const char* t2;
    } cases[] = {
        {true, false, "100%", "0%"}, {false, true, "0%", "100%"}, {false, false, "0%", "0%"}};
    for (const auto& c : cases) {
        for (bool training : {false, true}) {
            (training ? radio("TrainingRadio") : radio("GamingRadio"))->setChecked(true);
            box("TX1_On")->setChecked(c.tx1);
            box("TX2_On")->setChecked(c.tx2);
            form().ShowMixPercentage();
            expectLabels(c.t1, c.t2);
        }
    }
}

// Every caption the handlers can give the mix labels, "0%" to "100%", is
// shown whole: the label grows to fit it and keeps its left edge.
TEST_F(MixDisplayTest, EveryCaptionIsShownWhole) {
    QLabel* const labels[] = {label("TX1MixLable"), label("TX2MixLable")};
    const int left[] = {labels[0]->x(), labels[1]->x()};
    std::set<QString> seen;
    std::set<QString> clipped;
    auto look = [&] {
        for (int i = 0; i < 2; ++i) {
            QLabel* l = labels[i];
            const QString text = l->text();
            seen.insert(text);
            const QFontMetrics metrics(l->font());
            const int room = l->contentsRect().width();
            if (metrics.horizontalAdvance(text) > room ||
                metrics.boundingRect(text).right() >= room || l->x() != left[i]) {
                clipped.insert(l->objectName() + QLatin1Char(' ') + text);
            }
        }
    };
    // Gaming: the RX gain at every position, shown by the servo refresh.
    for (int gain = 50; gain <= 100; ++gain) {
        slider("RXGain")->setValue(gain);
        form().Timer1Timer();
        look();
    }
    // Training: the gain channel over every value its slider and stick give.
    radio("TrainingRadio")->setChecked(true);
    radio("Aux1Gain")->setChecked(true);
    for (bool reversed : {false, true}) {
        box("GainChanRev")->setChecked(reversed);
        for (int v = -6359; v <= 6420; ++v) {
            Tx1Channels[ChAux1] = static_cast<std::int16_t>(v);
            form().ShowMixPercentage();
            look();
        }
    }
    // One transmitter off, then both, through the On boxes' handlers.
    for (const char* off : {"TX2_On", "TX1_On"}) {
        box(off)->click();
        look();
    }
    box("TX2_On")->click();
    look();

    for (int p = 0; p <= 100; ++p) {
        EXPECT_EQ(seen.count(QString::number(p) + QLatin1Char('%')), 1u) << p << "% never shown";
    }
    EXPECT_TRUE(clipped.empty())
        << QStringList(clipped.begin(), clipped.end()).join(QStringLiteral(", ")).toStdString();
    // Back to a narrow caption, the label is again as wide as the layout.
    box("TX1_On")->click();
    radio("GamingRadio")->setChecked(true);
    slider("RXGain")->setValue(50);
    form().Timer1Timer();
    ASSERT_EQ(labels[0]->text(), QStringLiteral("50%"));
    EXPECT_EQ(labels[0]->width(), 20);
}

// The refresh gives the labels the caption they show every 20 ms; a label
// resized in between is sized for it again, and a caption set by someone
// else is replaced and sized like any other.
TEST_F(MixDisplayTest, TheSameCaptionAgainSizesALabelResizedInBetween) {
    QLabel* const tx1 = label("TX1MixLable");
    box("TX2_On")->click();
    form().Timer1Timer();
    ASSERT_EQ(tx1->text(), QStringLiteral("100%"));
    const int fitted = tx1->width();
    ASSERT_GT(fitted, 20);
    tx1->resize(7, tx1->height());
    form().Timer1Timer();
    EXPECT_EQ(tx1->width(), fitted);
    tx1->setText(QStringLiteral("0%"));
    form().Timer1Timer();
    EXPECT_EQ(tx1->text(), QStringLiteral("100%"));
    EXPECT_EQ(tx1->width(), fitted);
}

TEST_F(MixDisplayTest, TrainingWithoutACheckedGainRadioChangesNothing) {
    radio("TrainingRadio")->setChecked(true);
    QRadioButton* const radios[] = {radio("AlrnGain"), radio("ElevGain"), radio("ThroGain"),
                                    radio("RuddGain"), radio("GearGain"), radio("Aux1Gain"),
                                    radio("Aux2Gain")};
    for (QRadioButton* r : radios) {
        r->setAutoExclusive(false);
        r->setChecked(false);
    }
    label("TX1MixLable")->setText(QStringLiteral("12%"));
    label("TX2MixLable")->setText(QStringLiteral("88%"));
    Tx1Channels[ChAux1] = 6359;
    form().ShowMixPercentage();
    expectLabels("12%", "88%");
}

} // namespace

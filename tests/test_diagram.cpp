// SPDX-License-Identifier: GPL-3.0-or-later
// The signal-flow diagram: the canvas it is drawn through, the arrow outlines
// and the stripe bands for the states of the transmitter and configuration
// controls, and the four labels that belong to the picture.
#include "Canvas.h"
#include "support/LiveFixture.h"

#include <QPaintEvent>
#include <QTest>

#include <optional>
#include <utility>
#include <vector>

namespace {

// Every surface is filled with this value before drawing, so a pixel that still holds it was never
// painted. The Canvas tests compare small surfaces pixel by pixel. The diagram tests set the
// window's controls, refill the picture, call the drawing code and then sample points of the
// result. The marker must therefore differ from black, white, the window's background and the
// channel colours.
const QRgb Marker = qRgb(1, 2, 3);
const QRgb BlackPx = qRgb(0, 0, 0);

// RGB32 has no alpha of its own and reads back as opaque, so pixel() can be compared directly with
// qRgb() constants.
QImage Surface(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Marker);
    return img;
}

// The rectangle is half-open: on the 6 x 5 surface, 1,1 - 4,3 paints x 1 to 3 and y 1 to 2, six
// pixels in all.
TEST(Canvas, FillLeavesTheRightAndBottomEdges) {
    // A small rectangle, and ones nearly as wide as the surface, whose rows
    // leave one or two pixels out between them.
    const struct {
        int width, height, left, top, right, bottom;
    } cases[] = {
        {6, 5, 1, 1, 4, 3},
        {40, 6, 0, 0, 39, 5},
        {40, 6, 1, 1, 39, 5},
        {40, 6, 0, 2, 40, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " - " << c.right << ","
                                        << c.bottom << " on " << c.width << " x " << c.height);
        QImage img = Surface(c.width, c.height);
        Canvas canvas(img);
        canvas.setBrushColor(Qt::white);
        canvas.fillRect(c.left, c.top, c.right, c.bottom);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                // ASSERT ends the test at the first wrong pixel, which avoids hundreds of messages
                // from one bad fill but also leaves the later cases unrun.
                ASSERT_EQ(img.pixel(x, y), inside ? qRgb(255, 255, 255) : Marker) << x << "," << y;
            }
        }
    }
}

// Direction matters because the end point is left out: (1,2) to (5,2) paints x 1 to 4, while the
// same line reversed paints x 5 to 2. The shallow line to (6,2) takes y as x / 3 rounded to the
// nearest row, which gives 0, 0, 1, 1, 1, 2. A line of no length paints nothing, yet the pen must
// still be at its end.
TEST(Canvas, ThinLinesStopShortOfTheirEndAndLeaveThePenThere) {
    const struct {
        QPoint from, to;
        std::vector<QPoint> painted;
    } cases[] = {
        {{1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {{5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        {{3, 0}, {3, 4}, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
        {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{4, 0}, {0, 4}, {{4, 0}, {3, 1}, {2, 2}, {1, 3}}},
        {{0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {{2, 2}, {2, 2}, {}},
    };
    for (const auto& c : cases) {
        QImage img = Surface(7, 6);
        Canvas canvas(img);
        canvas.setPenWidth(1);
        canvas.setPenColor(Qt::black);
        canvas.moveTo(c.from.x(), c.from.y());
        canvas.lineTo(c.to.x(), c.to.y());
        EXPECT_EQ(canvas.penPos(), c.to);
        // The total rules out stray pixels and the loop below rules out missing ones. Together
        // they prove the exact set, provided that no point is listed twice in a case.
        int paintedCount = 0;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 7; ++x) {
                paintedCount += img.pixel(x, y) == BlackPx ? 1 : 0;
            }
        }
        EXPECT_EQ(paintedCount, static_cast<int>(c.painted.size()));
        for (const QPoint& p : c.painted) {
            EXPECT_EQ(img.pixel(p), BlackPx) << p.x() << "," << p.y();
        }
    }
}

TEST(Canvas, ConsecutiveLinesFormAClosedOutline) {
    // Each line leaves out its end point and the next one starts there.
    QImage img = Surface(8, 8);
    Canvas c(img);
    c.setPenColor(Qt::black);
    c.moveTo(1, 1);
    c.lineTo(5, 1);
    c.lineTo(5, 5);
    c.lineTo(1, 5);
    c.lineTo(1, 1);
    for (const QPoint p : {QPoint(1, 1), QPoint(5, 1), QPoint(5, 5), QPoint(1, 5), QPoint(3, 1),
                           QPoint(5, 3), QPoint(3, 5), QPoint(1, 3)}) {
        EXPECT_EQ(img.pixel(p), BlackPx) << p.x() << "," << p.y();
    }
    // The lines only trace the square and must not fill it.
    EXPECT_EQ(img.pixel(3, 3), Marker);
}

// A 5-pixel pen covers its centre row and two rows on either side: the stripe at row 6 takes rows
// 4 to 8 and the one at row 11 takes rows 9 to 13. They meet with neither a gap nor an overlap,
// which the diagram's bands rely on. Unlike a thin line, the wide one also covers its end point,
// here x 5.
TEST(Canvas, FivePixelStripesCoverFiveRowsAndTouchFiveApart) {
    QImage img = Surface(20, 20);
    Canvas c(img);
    c.setPenWidth(5);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
    for (int j = 0; j < 2; ++j) {
        c.setPenColor(QColor(colours[j]));
        c.moveTo(15, 6 + 5 * j);
        c.lineTo(5, 6 + 5 * j);
        EXPECT_EQ(c.penPos(), QPoint(5, 6 + 5 * j));
    }
    for (int x : {5, 10, 15}) {
        EXPECT_EQ(img.pixel(x, 3), Marker) << x;
        for (int y = 4; y <= 8; ++y) {
            EXPECT_EQ(img.pixel(x, y), colours[0]) << x << "," << y;
        }
        for (int y = 9; y <= 13; ++y) {
            EXPECT_EQ(img.pixel(x, y), colours[1]) << x << "," << y;
        }
        EXPECT_EQ(img.pixel(x, 14), Marker) << x;
    }
}

// Both ends lie outside the 8 x 8 surface, but the part between them must still be drawn. The
// other two corners are about five pixels from the diagonal, beyond the reach of the 5-pixel pen,
// so they stay unpainted.
TEST(Canvas, LinesBeyondTheSurfaceAreClipped) {
    QImage img = Surface(8, 8);
    Canvas c(img);
    c.setPenColor(Qt::black);
    c.setPenWidth(5);
    c.moveTo(-10, -10);
    c.lineTo(20, 20);
    EXPECT_EQ(img.pixel(0, 0), BlackPx);
    EXPECT_EQ(img.pixel(7, 7), BlackPx);
    EXPECT_EQ(img.pixel(7, 0), Marker);
    EXPECT_EQ(img.pixel(0, 7), Marker);
}

// --- The diagram on the window ---------------------------------------------

const char* const OvrdNames[6] = {"AlrnOvrd", "ElevOvrd", "ThroOvrd",
                                  "RuddOvrd", "GearOvrd", "Aux1Ovrd"};
// Indexed by DiagramState::gain. It has one entry more than OvrdNames: position 6 has a gain radio
// but no override box.
const char* const GainNames[7] = {"AlrnGain", "ElevGain", "ThroGain", "RuddGain",
                                  "GearGain", "Aux1Gain", "Aux2Gain"};

QRgb ChannelPx(int ui) {
    const Rgb c = ChannelColors[static_cast<std::size_t>(ui)];
    return qRgb(c.r, c.g, c.b);
}

// Used mostly to show that a stripe is absent. It accepts whatever else is there, be it outline,
// background or marker.
bool IsChannelPx(QRgb px) {
    for (int i = 0; i < ChannelCount; ++i) {
        if (px == ChannelPx(i)) {
            return true;
        }
    }
    return false;
}

// The defaults are the plain case of both transmitters on, Gaming, Aux1Gain and no box checked, so
// each case names only what differs.
struct DiagramState {
    bool tx1 = true;
    bool tx2 = true;
    bool training = false;
    int gain = 5;          // UI position of the checked gain radio
    // Bit i belongs to OvrdNames[i]: 0x09 sets bits 0 and 3, which are AlrnOvrd and RuddOvrd, and
    // 0x3F sets all six.
    unsigned checked = 0;  // override boxes by UI position
    unsigned disabled = 0; // override boxes by UI position
};

// The background is named here, not given as a colour, because it comes from the form's palette
// and is known only once the form exists, while the tables below are constants.
enum class Px { Black, Face };
struct Outline {
    int x, y;
    Px px;
};
struct Band {
    // firstY is the centre row of the top stripe, not its upper edge. Each further stripe is
    // centred 5 rows lower.
    int x, firstY;
    std::vector<int> channels; // UI positions, top to bottom; empty: no band
};

class DiagramTest : public LiveFixture {
protected:
    QRgb face() { return form().palette().color(QPalette::Window).rgb(); }
    QImage& surface() { return image("ConImage")->picture(); }
    QRgb px(int x, int y) { return surface().pixel(x, y); }

    // Puts the controls into the given state and draws once from it. The expect functions below
    // read the picture that this leaves behind.
    void apply(const DiagramState& s) {
        box("TX1_On")->setChecked(s.tx1);
        box("TX2_On")->setChecked(s.tx2);
        radio(s.training ? "TrainingRadio" : "GamingRadio")->setChecked(true);
        radio(GainNames[s.gain])->setChecked(true);
        for (int i = 0; i < 6; ++i) {
            // The shift binds tighter than the mask: for 0x09 and i = 3, 0x09 >> 3 is 1, so the
            // box is checked.
            box(OvrdNames[i])->setChecked((s.checked >> i & 1u) != 0);
        }
        // Last, so that whatever the handlers did, the boxes stand as the
        // case says when the diagram reads them.
        for (int i = 0; i < 6; ++i) {
            box(OvrdNames[i])->setEnabled((s.disabled >> i & 1u) == 0);
        }
        // Wipes anything drawn while the controls were being set, so that what is checked comes
        // from this one call. expectFillEdges also needs the marker beyond the filled area.
        surface().fill(Marker);
        form().DrawDiagram();
    }

    void expectOutline(const std::vector<Outline>& points) {
        for (const Outline& o : points) {
            EXPECT_EQ(px(o.x, o.y), o.px == Px::Black ? BlackPx : face())
                << "at " << o.x << "," << o.y;
        }
    }

    // A band's stripes run from b.x - 5 to b.x + 5; the 5-pixel pen's round
    // ends reach two pixels further on the stripe's centre row.
    void expectBand(const Band& b) {
        SCOPED_TRACE(testing::Message() << "band at x " << b.x << " from y " << b.firstY);
        if (b.channels.empty()) {
            // This is the whole space that six stripes could take: centres from firstY to firstY +
            // 25, two rows more at each end, and one column beyond the round ends.
            for (int y = b.firstY - 2; y <= b.firstY + 27; ++y) {
                for (int x = b.x - 8; x <= b.x + 8; ++x) {
                    ASSERT_FALSE(IsChannelPx(px(x, y))) << x << "," << y;
                }
            }
            return;
        }
        for (std::size_t j = 0; j < b.channels.size(); ++j) {
            // With firstY 83, the fourth stripe (j = 3) is centred on row 98 and covers rows 96 to
            // 100.
            const int centre = b.firstY + 5 * static_cast<int>(j);
            for (int y = centre - 2; y <= centre + 2; ++y) {
                EXPECT_EQ(px(b.x, y), ChannelPx(b.channels[j])) << "y " << y;
            }
            for (int x = b.x - 7; x <= b.x + 7; ++x) {
                EXPECT_EQ(px(x, centre), ChannelPx(b.channels[j])) << "x " << x << ", y " << centre;
            }
            // The round ends stop at 7 pixels from b.x, so 8 is the first column that must be free
            // of stripes.
            EXPECT_FALSE(IsChannelPx(px(b.x - 8, centre))) << "left of the band, y " << centre;
            EXPECT_FALSE(IsChannelPx(px(b.x + 8, centre))) << "right of the band, y " << centre;
        }
        EXPECT_FALSE(IsChannelPx(px(b.x, b.firstY - 3)));
        // The first row below the last stripe. Six stripes from 78 have their last centre at 103
        // and end at row 105, so row 106 is tested.
        EXPECT_FALSE(IsChannelPx(px(b.x, b.firstY + 5 * static_cast<int>(b.channels.size()) - 2)));
    }

    // The background fill covers 456 x 184 pixels and, as with any fillRect, leaves out its right
    // and bottom edges. Column 456 and row 184 must keep the marker, and (455, 183) is the last
    // pixel filled. This holds only after apply(), which lays down the marker.
    void expectFillEdges() {
        for (int y = 0; y < 185; ++y) {
            ASSERT_EQ(px(456, y), Marker) << "last column, y " << y;
        }
        for (int x = 0; x < 457; ++x) {
            ASSERT_EQ(px(x, 184), Marker) << "last row, x " << x;
        }
        EXPECT_EQ(px(455, 183), face());
    }
};

// All six boxes are checked to show that they draw nothing without a transmitter. The Think and
// Exclude labels start shown, so finding them hidden proves that the drawing hid them. The two mix
// labels are tried both ways because they must be left as they were.
TEST_F(DiagramTest, BothTransmittersOffLeaveOnlyTheBackground) {
    for (bool mixShown : {false, true}) {
        label("TX1MixLable")->setVisible(mixShown);
        label("TX2MixLable")->setVisible(mixShown);
        label("ThinkLabel")->show();
        label("ExcludeLabel")->show();
        apply({.tx1 = false, .tx2 = false, .checked = 0x3F});
        for (int y = 0; y < 184; ++y) {
            for (int x = 0; x < 456; ++x) {
                ASSERT_EQ(px(x, y), face()) << x << "," << y;
            }
        }
        expectFillEdges();
        // isHidden() reports the label's own state, whereas isVisible() would also be false
        // whenever the window itself is not shown.
        EXPECT_TRUE(label("ThinkLabel")->isHidden());
        EXPECT_TRUE(label("ExcludeLabel")->isHidden());
        EXPECT_EQ(label("TX1MixLable")->isHidden(), !mixShown);
        EXPECT_EQ(label("TX2MixLable")->isHidden(), !mixShown);
    }
}

// Outline points shared by the cases.
const std::vector<Outline> Tx1Arrow = {
    {45, 0, Px::Black},  {46, 0, Px::Face},    {50, 0, Px::Face},   {55, 0, Px::Face},
    {45, 50, Px::Black}, {55, 50, Px::Black},  {45, 84, Px::Black}, {38, 85, Px::Black},
    {10, 81, Px::Black}, {10, 80, Px::Black},  {5, 85, Px::Black},  {0, 90, Px::Black},
    {5, 95, Px::Black},  {10, 100, Px::Black}, {38, 95, Px::Black}, {55, 95, Px::Black}};
// The branch opens out of the shaft's right wall: x 55 is background between rows 85 and 95, where
// NoRightBranch finds the wall unbroken.
const std::vector<Outline> RightBranch = {
    {55, 86, Px::Face},   {55, 90, Px::Face},   {55, 94, Px::Face},   {100, 85, Px::Black},
    {100, 95, Px::Black}, {164, 99, Px::Black}, {169, 95, Px::Black}, {174, 90, Px::Black},
    {169, 85, Px::Black}, {164, 81, Px::Black}, {170, 90, Px::Face}};
const std::vector<Outline> NoRightBranch = {
    {55, 90, Px::Black}, {100, 85, Px::Face}, {174, 90, Px::Face}};
const std::vector<Outline> LowerArrow = {
    {0, 135, Px::Black},   {0, 140, Px::Face},    {0, 144, Px::Face},   {0, 145, Px::Black},
    {100, 135, Px::Black}, {100, 145, Px::Black}, {174, 140, Px::Black}};
const std::vector<Outline> NoLowerArrow = {
    {0, 135, Px::Face}, {100, 135, Px::Face}, {100, 145, Px::Face}, {174, 140, Px::Face}};
// The branch to the left cuts the wall at x 45 between rows 15 and 25, whose own pixels stay
// black. Without the branch, (45, 20) is part of the wall.
const std::vector<Outline> GainBranch = {
    {45, 15, Px::Black}, {45, 16, Px::Face},  {45, 20, Px::Face},  {45, 24, Px::Face},
    {45, 25, Px::Black}, {40, 15, Px::Black}, {40, 25, Px::Black}, {0, 20, Px::Black}};
const std::vector<Outline> NoGainBranch = {{45, 20, Px::Black}, {0, 20, Px::Face}};
const std::vector<Outline> Tx2Arrow = {
    {345, 0, Px::Black},  {350, 0, Px::Face},   {355, 0, Px::Face},   {345, 50, Px::Black},
    {355, 50, Px::Black}, {340, 85, Px::Black}, {340, 95, Px::Black}, {304, 90, Px::Black}};
// (245, 159) is where the last line ends. Lines leave out their end point, so it stays background
// although the pixel below it is black.
const std::vector<Outline> DownArrow = {
    {235, 160, Px::Black}, {235, 172, Px::Black}, {230, 173, Px::Black}, {240, 183, Px::Black},
    {250, 173, Px::Black}, {245, 160, Px::Black}, {245, 159, Px::Face},  {240, 170, Px::Face}};
const std::vector<Outline> NoTx1Arrow = {
    {45, 50, Px::Face}, {55, 50, Px::Face}, {0, 90, Px::Face}, {100, 85, Px::Face}};

struct DiagramCase {
    const char* name;
    DiagramState state;
    // Lists the shapes that must be missing as well as those that must be there, since a No... set
    // checks for background or an unbroken wall at the same places.
    std::vector<std::vector<Outline>> outlines;
    std::vector<Band> bands;
    bool think;
    bool exclude;
    std::optional<bool> mixShown; // nullopt: unchanged
};

const std::vector<int> All6 = {0, 1, 2, 3, 4, 5};
const std::vector<int> NoElev = {0, 2, 3, 4, 5};
const std::vector<int> None = {};

// With n stripes in the lower arrow, the band at x 145 starts at 78 + 5n / 2 and the lower one at
// 142 - 5n / 2, in whole numbers, so both stay centred as stripes move between them. For n = 1
// that gives 80 and 140, for n = 2 it gives 83 and 137, and for n = 6 the lower band starts at 127
// and the upper one is empty.
const DiagramCase Cases[] = {
    {"gaming_no_box",
     {},
     {Tx1Arrow, RightBranch, NoLowerArrow, NoGainBranch, Tx2Arrow, DownArrow},
     {{25, 78, All6}, {145, 78, All6}, {330, 78, All6}, {145, 130, None}},
     false,
     false,
     true},
    {"training_elev_gain",
     {.training = true, .gain = 1, .disabled = 0x02},
     {Tx1Arrow, RightBranch, LowerArrow, GainBranch, Tx2Arrow, DownArrow},
     {{25, 80, NoElev},
      {145, 80, NoElev},
      {330, 80, NoElev},
      {145, 140, {1}},
      {25, 5, {0, 1, 2, 3, 4, 5, 6}}},
     false,
     true,
     true},
    // Training with the gain channel's box still enabled (n = 0): the lower
    // arrow is drawn for Training alone, with no stripe in it.
    {"training_gain_box_enabled",
     {.training = true, .gain = 1},
     {Tx1Arrow, RightBranch, LowerArrow, GainBranch, Tx2Arrow, DownArrow},
     {{25, 80, NoElev},
      {145, 78, NoElev},
      {330, 78, NoElev},
      {145, 142, None},
      {25, 5, {0, 1, 2, 3, 4, 5, 6}}},
     false,
     true,
     true},
    {"training_aux2_gain",
     {.training = true, .gain = 6},
     {Tx1Arrow, RightBranch, NoLowerArrow, GainBranch, Tx2Arrow, DownArrow},
     {{25, 78, All6}, {145, 78, All6}, {330, 78, All6}, {25, 5, {0, 1, 2, 3, 4, 5, 6}}},
     false,
     false,
     true},
    {"gaming_all_six_boxes",
     {.checked = 0x3F},
     {Tx1Arrow, NoRightBranch, LowerArrow, NoGainBranch, Tx2Arrow, DownArrow},
     {{25, 78, All6}, {145, 127, All6}, {145, 78, None}, {330, 78, None}},
     true,
     true,
     false},
    {"gaming_two_boxes",
     {.checked = 0x09},
     {Tx1Arrow, RightBranch, LowerArrow, Tx2Arrow, DownArrow},
     {{25, 78, All6}, {145, 83, {1, 2, 4, 5}}, {330, 83, {1, 2, 4, 5}}, {145, 137, {0, 3}}},
     false,
     true,
     true},
    {"tx1_off_tx2_on",
     {.tx1 = false, .training = true, .gain = 1, .checked = 0x21, .disabled = 0x02},
     {NoTx1Arrow, NoLowerArrow, Tx2Arrow, DownArrow},
     {{330, 78, All6}, {25, 78, None}, {145, 78, None}, {145, 130, None}},
     false,
     false,
     std::nullopt},
    {"tx1_on_tx2_off",
     {.tx2 = false},
     {Tx1Arrow, RightBranch, NoLowerArrow, DownArrow, {{345, 50, Px::Face}, {304, 90, Px::Face}}},
     {{25, 78, All6}, {145, 78, All6}, {330, 78, None}},
     false,
     false,
     true},
};

TEST_F(DiagramTest, EdgeCases) {
    for (const DiagramCase& c : Cases) {
        // Each case runs from both starting states of the mix labels, so that "unchanged" can be
        // told from "shown" and "hidden".
        for (bool mixBefore : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (mixBefore ? ", mix shown" : ""));
            label("TX1MixLable")->setVisible(mixBefore);
            label("TX2MixLable")->setVisible(mixBefore);
            // Both labels start opposite to what is expected, so a drawing that never touches them
            // fails.
            label("ThinkLabel")->setVisible(!c.think);
            label("ExcludeLabel")->setVisible(!c.exclude);
            apply(c.state);
            for (const auto& outline : c.outlines) {
                expectOutline(outline);
            }
            for (const Band& b : c.bands) {
                expectBand(b);
            }
            expectFillEdges();
            EXPECT_EQ(!label("ThinkLabel")->isHidden(), c.think);
            EXPECT_EQ(!label("ExcludeLabel")->isHidden(), c.exclude);
            const bool mix = c.mixShown.value_or(mixBefore);
            EXPECT_EQ(!label("TX1MixLable")->isHidden(), mix);
            EXPECT_EQ(!label("TX2MixLable")->isHidden(), mix);
        }
    }
}

// Collects the region of every paint of a widget.
class PaintRecorder final : public QObject {
public:
    QRegion painted;

protected:
    // Runs before the widget handles the event. Passing on the base class's result, which is
    // false, lets the paint go ahead as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Returns the smallest rectangle around all differing pixels, so it can include unchanged ones:
// differences at (2, 3) and (5, 4) give a rectangle of 4 x 2. Equal images give an empty one. The
// second image must be at least as large as the first.
QRect ChangedPixels(const QImage& a, const QImage& b) {
    QRect changed;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return changed;
}

TEST_F(DiagramTest, AChangeIsPaintedOnScreen) {
    // Counted from the paints the window gets: a grab would paint the
    // diagram anew whether or not it was asked to.
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    ImageBox* diagram = image("ConImage");
    PaintRecorder recorder;
    diagram->installEventFilter(&recorder);
    QCoreApplication::processEvents();
    // The paints from showing the window cover the diagram too and would satisfy the check below,
    // so they are let through first and then forgotten.
    recorder.painted = QRegion();
    // A deep copy, because the click redraws the picture and the comparison needs the pixels from
    // before it.
    const QImage before = std::as_const(*diagram).picture().copy();
    box("ElevOvrd")->click();
    const QRect changed = ChangedPixels(before, std::as_const(*diagram).picture());
    // With nothing changed, the region left to paint would be empty and the last check would pass
    // without proving anything.
    ASSERT_FALSE(changed.isEmpty());
    // Every changed pixel painted (QRegion::contains only asks for overlap).
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return (QRegion(changed) - recorder.painted).isEmpty(); }, 1000));
}

TEST_F(DiagramTest, ArrowsLeaveAThinBlackPenAtTheirLastPoint) {
    // DrawArrowTip uses the pen as the arrow left it: its first line starts
    // at the down arrow's last point (245, 159) and is 1 pixel wide and black.
    surface().fill(face());
    // The order of the two calls matters: the tip has no starting point or pen of its own and
    // takes both from the down arrow.
    form().DrawDownArrow(240, 160, 183);
    form().DrawArrowTip(255, 149, 10);
    // The surface was filled with the background colour, so Face here means not painted. (246,
    // 158) black with (246, 157) still background shows that the first diagonal is one pixel
    // thick.
    expectOutline({{245, 159, Px::Black},
                   {255, 149, Px::Black},
                   {246, 158, Px::Black},
                   {246, 157, Px::Face},
                   {264, 140, Px::Black},
                   {265, 139, Px::Black},
                   {260, 154, Px::Black},
                   {265, 159, Px::Black},
                   {265, 155, Px::Black},
                   {265, 154, Px::Face}});
}

} // namespace

// The signal-flow diagram on ConImage: outlined arrows from the transmitters
// to the configuration groups, the mixing group and the servos, with a band of
// channel-coloured stripes across each arrow for the channels on that path.
#include "Canvas.h"
#include "ConfigurationControls.h"
#include "ImageBox.h"
#include "Main.h"
#include "Records.h"
#include "ui_Main.h"

#include <QCheckBox>
#include <QLabel>
#include <QObject>
#include <QRadioButton>
#include <array>

namespace {

// The canvas of an image lives with the image, like the image's own surface:
// its pen keeps position, width and colour from one drawing call to the next,
// which the arrow outlines rely on (each continues where the last line ended).
class ImageCanvas : public QObject {
public:
    explicit ImageCanvas(ImageBox* image) : QObject(image) {
        setObjectName(QStringLiteral("ImageCanvas"));
    }
    Canvas canvas;
};

Canvas& CanvasOf(ImageBox* image) {
    auto* holder =
        image->findChild<ImageCanvas*>(QStringLiteral("ImageCanvas"), Qt::FindDirectChildrenOnly);
    if (holder == nullptr) {
        holder = new ImageCanvas(image);
    }
    holder->canvas.setSurface(&image->picture());
    return holder->canvas;
}

QColor ChannelColor(int uiPosition) {
    const Rgb c = ChannelColors[static_cast<std::size_t>(uiPosition)];
    return QColor(c.r, c.g, c.b);
}

const QColor Black(0, 0, 0);

} // namespace

void TForm1::DrawArrowTip(int x, int y, int s) {
    Canvas& c = CanvasOf(ui()->ConImage);
    c.lineTo(x + s, y - s);
    c.lineTo(x, y);
    c.lineTo(x + s, y + s);
    c.lineTo(x + s, y + s / 2);
    ui()->ConImage->pictureChanged();
}

void TForm1::DrawArrow(int stemX, int topY, int tipX, int rowY) {
    const int a = stemX;
    const int b = topY;
    const int t = tipX;
    const int r = rowY;
    const int e = t < a ? 10 : -10;
    const int h = e / 2;
    Canvas& c = CanvasOf(ui()->ConImage);
    // Erase the stem's mouth so the arrow opens upwards.
    c.setPenWidth(1);
    c.setPenColor(palette().color(QPalette::Window));
    c.moveTo(a + 4, b);
    c.lineTo(a - 5, b);
    c.setPenColor(Black);
    c.lineTo(a - 5, r - h);
    c.lineTo(t + e, r - h);
    DrawArrowTip(t, r, e);
    c.lineTo(a + 5, r + h);
    c.lineTo(a + 5, b);
    ui()->ConImage->pictureChanged();
}

void TForm1::DrawRightArrow(int baseX, int y, int tipX) {
    Canvas& c = CanvasOf(ui()->ConImage);
    // The erased base opens whatever outline the arrow leaves from.
    c.setPenWidth(1);
    c.setPenColor(palette().color(QPalette::Window));
    c.moveTo(baseX, y - 5);
    c.lineTo(baseX, y + 5);
    c.setPenColor(Black);
    c.lineTo(tipX - 10, y + 5);
    DrawArrowTip(tipX, y, -10);
    c.lineTo(baseX - 1, y - 5);
    ui()->ConImage->pictureChanged();
}

void TForm1::DrawLeftArrow(int baseX, int y, int tipX) {
    Canvas& c = CanvasOf(ui()->ConImage);
    c.setPenWidth(1);
    c.setPenColor(palette().color(QPalette::Window));
    c.moveTo(baseX, y + 5);
    c.lineTo(baseX, y - 5);
    c.setPenColor(Black);
    c.lineTo(tipX + 10, y - 5);
    DrawArrowTip(tipX, y, 10);
    c.lineTo(baseX + 1, y + 5);
    ui()->ConImage->pictureChanged();
}

void TForm1::DrawDownArrow(int x, int topY, int tipY) {
    Canvas& c = CanvasOf(ui()->ConImage);
    c.setPenWidth(1);
    c.moveTo(x - 5, topY);
    c.setPenColor(Black);
    c.lineTo(x - 5, tipY - 10);
    c.lineTo(x - 10, tipY - 10);
    c.lineTo(x, tipY);
    c.lineTo(x + 10, tipY - 10);
    c.lineTo(x + 5, tipY - 10);
    c.lineTo(x + 5, topY - 1);
    ui()->ConImage->pictureChanged();
}

namespace {

void Stripe(Canvas& c, int y, int x1, int x2) {
    c.moveTo(x1, y);
    c.lineTo(x2, y);
}

} // namespace

void TForm1::DrawDiagram() {
    Ui::TForm1& u = *ui();
    ImageBox* image = u.ConImage;
    const auto boxes = OverrideBoxes(u);
    const auto gains = GainRadios(u);
    const bool tx1On = u.TX1_On->isChecked();
    const bool tx2On = u.TX2_On->isChecked();
    const bool gaming = u.GamingRadio->isChecked();
    const bool training = u.TrainingRadio->isChecked();
    const bool aux2Gain = u.Aux2Gain->isChecked();
    // A disabled box is the gain channel in Training mode: like a checked one,
    // its channel bypasses the mix. The box's own state counts, not whether a
    // container happens to be disabled.
    auto excluded = [&](int i) {
        QCheckBox* box = boxes[static_cast<std::size_t>(i)];
        return box->isChecked() || !box->isEnabledTo(box->parentWidget());
    };
    // The channel reaches the mix from this transmitter.
    auto mixed = [&](int i) {
        return !boxes[static_cast<std::size_t>(i)]->isChecked() &&
               (!gains[static_cast<std::size_t>(i)]->isChecked() || gaming);
    };

    Canvas& c = CanvasOf(image);
    c.setBrushColor(palette().color(QPalette::Window));
    c.fillRect(0, 0, image->width() - 1, image->height() - 1);
    c.setPenWidth(5);
    u.ThinkLabel->hide();
    u.ExcludeLabel->hide();

    if (tx1On || tx2On) {
        DrawDownArrow(240, 160, 183);
    }

    int n = 0;
    if (tx1On) {
        DrawArrow(50, 0, 0, 90);
        for (int i = 0; i < 6; ++i) {
            n += excluded(i) ? 1 : 0;
        }
        if (n > 0) {
            u.ExcludeLabel->show();
        }
        if (n < 6) {
            DrawRightArrow(55, 90, 174);
            u.ThinkLabel->hide();
            u.TX1MixLable->show();
            u.TX2MixLable->show();
        } else {
            u.ThinkLabel->show();
            u.TX1MixLable->hide();
            u.TX2MixLable->hide();
        }
        // The channels that bypass the mix, centred on the lower arrow.
        if (n > 0 || (!aux2Gain && training)) {
            DrawRightArrow(0, 140, 174);
            u.ExcludeLabel->show();
            c.setPenWidth(5);
            int y = 142 - 5 * n / 2;
            for (int i = 0; i < 6; ++i) {
                if (excluded(i)) {
                    c.setPenColor(ChannelColor(i));
                    c.setPenWidth(5);
                    Stripe(c, y, 150, 140);
                    y += 5;
                }
            }
        }
        // TX1's left branch: the channels offered for override.
        int y = (aux2Gain || gaming) ? 78 : 80;
        c.setPenWidth(5);
        for (int i = 0; i < 6; ++i) {
            if (!gains[static_cast<std::size_t>(i)]->isChecked() || gaming) {
                c.setPenColor(ChannelColor(i));
                Stripe(c, y, 30, 20);
                y += 5;
            }
        }
        // TX1's right branch: its mixed channels.
        y = 78 + 5 * n / 2;
        for (int i = 0; i < 6; ++i) {
            if (mixed(i)) {
                c.setPenColor(ChannelColor(i));
                Stripe(c, y, 150, 140);
                y += 5;
            }
        }
        // The gain channel branch: every channel is a candidate.
        if (training) {
            DrawLeftArrow(45, 20, 0);
            c.setPenWidth(5);
            for (int i = 0; i < 7; ++i) {
                c.setPenColor(ChannelColor(i));
                Stripe(c, 5 + 5 * i, 30, 20);
            }
        }
    }

    if (tx2On) {
        DrawArrow(350, 0, 304, 90);
        int y = 78 + 5 * n / 2;
        for (int i = 0; i < 6; ++i) {
            c.setPenWidth(5);
            if (!tx1On || mixed(i)) {
                c.setPenColor(ChannelColor(i));
                Stripe(c, y, 335, 325);
                y += 5;
            }
        }
    }
    image->pictureChanged();
}

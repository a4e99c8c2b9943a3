// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's accessible names and interfaces, in the words the window
// already uses; nothing here changes what the window shows.
#include "Accessibility.h"

#include "ConfigurationControls.h"
#include "ImageBox.h"
#include "Main.h"
#include "Records.h"
#include "ServoRefresh.h"
#include "StickDrag.h"
#include "StickPanel.h"
#include "ui_Main.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QSlider>
#include <QStatusBar>
#include <algorithm>
#include <array>

namespace {

const Ui::TForm1* FormUi(const QWidget* widget) {
    const auto* form = qobject_cast<const TForm1*>(widget->window());
    return form != nullptr ? form->ui() : nullptr;
}

// A channel in the window's words: the caption of its override box, or for
// AUX2, which has none, its gain radio's.
QString ChannelWord(const Ui::TForm1& u, int channel) {
    const auto i = static_cast<std::size_t>(UiPosition(channel));
    return i < OverrideBoxCount ? OverrideBoxes(u)[i]->text() : GainRadios(u)[i]->text();
}

// Widgets are known by their object names, which the layout gives each
// control right after making it: an interface may be made before the
// window's control tree is complete.
template <std::size_t N>
int IndexByName(const QObject* object, const std::array<QLatin1String, N>& names) {
    const auto found = std::find(names.begin(), names.end(), object->objectName());
    return found != names.end() ? static_cast<int>(found - names.begin()) : -1;
}

int StickIndexOf(const QObject* panel) {
    return IndexByName(panel, std::array<QLatin1String, StickPanelCount>{
                                  QLatin1String("tr1Panel"), QLatin1String("ae1Panel"),
                                  QLatin1String("tr2Panel"), QLatin1String("ae2Panel")});
}

int ServoSlotOf(const QObject* image) {
    return IndexByName(image, std::array<QLatin1String, ServoSlotCount>{
                                  QLatin1String("Servo1Image"), QLatin1String("Servo2Image"),
                                  QLatin1String("Servo3Image"), QLatin1String("Servo4Image"),
                                  QLatin1String("Servo5Image"), QLatin1String("Servo6Image")});
}

// A stick: a two-way slider. Its text value gives both channel values as the
// panel computes them; its number is the one of the axis that moved last,
// which is what a screen reader says as a key moves the knob.
class StickAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit StickAccessible(StickPanel* panel) : QAccessibleWidget(panel, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    // The stick picture inside is only the knob's look.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        const Ui::TForm1* u = FormUi(widget());
        const int index = StickIndexOf(object());
        if (u == nullptr || index < 0) {
            return QAccessibleWidget::text(t);
        }
        const StickPanelAxes& axes = StickPanels[static_cast<std::size_t>(index)];
        const QString across = ChannelWord(*u, axes.horizontal);
        const QString upDown = ChannelWord(*u, axes.vertical);
        switch (t) {
        case QAccessible::Name:
            return QStringLiteral("TX%1 %2 stick: %3 and %4")
                .arg(axes.transmitter + 1)
                .arg(index % 2 == 0 ? QStringLiteral("left") : QStringLiteral("right"), across,
                     upDown);
        case QAccessible::Description:
            return QStringLiteral("Left and Right move %1, Up and Down move %2, Home centres it.")
                .arg(across, upDown);
        case QAccessible::Value:
            return QStringLiteral("%1 %2, %3 %4")
                .arg(across)
                .arg(channel(axes.horizontal))
                .arg(upDown)
                .arg(channel(axes.vertical));
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QVariant currentValue() const override {
        const StickPanelAxes& axes = StickPanels[static_cast<std::size_t>(index())];
        return channel(lastMoved_ == Axis::Vertical ? axes.vertical : axes.horizontal);
    }
    // Moved with the keys or the mouse only.
    void setCurrentValue(const QVariant& /*value*/) override {}
    QVariant maximumValue() const override { return StickAxisValue(0); }
    QVariant minimumValue() const override { return StickAxisValue(widget()->width()); }
    QVariant minimumStepSize() const override { return StickAxisValue(StickCentre - 1); }

    // Before the announcement of a move: which axis it changed.
    void noteMove() {
        const StickPanelAxes& axes = StickPanels[static_cast<std::size_t>(index())];
        const std::array<std::int16_t, 2> now{channel(axes.horizontal), channel(axes.vertical)};
        if (now[1] != seen_[1]) {
            lastMoved_ = Axis::Vertical;
        }
        if (now[0] != seen_[0]) {
            lastMoved_ = Axis::Horizontal;
        }
        seen_ = now;
    }

private:
    enum class Axis { Horizontal, Vertical };

    // The factory makes this interface for the four stick panels only.
    int index() const { return std::max(StickIndexOf(object()), 0); }

    std::int16_t channel(int channelIndex) const {
        const TxChannels& values = StickPanels[static_cast<std::size_t>(index())].transmitter == 0
                                       ? Tx1Channels
                                       : Tx2Channels;
        return values[static_cast<std::size_t>(channelIndex)];
    }

    Axis lastMoved_ = Axis::Horizontal;
    std::array<std::int16_t, 2> seen_{};
};

// Where a servo picture's arm stands, from -100% to 100% of its travel, as
// the picture the refresh chose shows it.
class ServoAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ServoAccessible(ImageBox* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return QString::number(currentValue().toInt()) + QLatin1Char('%');
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override {
        const auto slot = static_cast<std::size_t>(std::max(ServoSlotOf(object()), 0));
        const int shown = ServoPictureNumber(ServoOutputs[slot]);
        return (shown - ServoPictureNumber(ServoCentre)) * 100 / ServoPictureSpan;
    }
    void setCurrentValue(const QVariant& /*value*/) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return -100; }
    QVariant minimumStepSize() const override { return 100 / ServoPictureSpan; }

private:
    // The pictures either side of the centre's that the servo span covers.
    static constexpr int ServoPictureSpan = 25;
};

// The signal-flow diagram, described in words: which transmitter feeds each
// channel.
class DiagramAccessible final : public QAccessibleWidget {
public:
    explicit DiagramAccessible(ImageBox* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        const auto* form = qobject_cast<const TForm1*>(widget()->window());
        if (t == QAccessible::Description && form != nullptr) {
            return form->DiagramInWords();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* PanelAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("StickPanel") && StickIndexOf(object) >= 0) {
        return new StickAccessible(static_cast<StickPanel*>(object));
    }
    if (className == QLatin1String("ImageBox")) {
        auto* image = static_cast<ImageBox*>(object);
        if (ServoSlotOf(object) >= 0) {
            return new ServoAccessible(image);
        }
        if (object->objectName() == QLatin1String("ConImage")) {
            return new DiagramAccessible(image);
        }
        return new QAccessibleWidget(image, QAccessible::Graphic);
    }
    // The two transmitter panels are groups, so their names are read with
    // the controls in them.
    if (className == QLatin1String("QFrame")) {
        const QString name = object->objectName();
        if (name == QLatin1String("PriTx") || name == QLatin1String("SecTx")) {
            return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
        }
    }
    return nullptr;
}

// A servo caption without the blanks that centre it in its box.
QString ServoName(const QLabel* caption) {
    return caption->text().trimmed() + QStringLiteral(" servo");
}

} // namespace

void InstallPanelAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(PanelAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void AnnounceValueChange(QWidget* widget) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible == nullptr || accessible->valueInterface() == nullptr) {
        return;
    }
    if (auto* stick = dynamic_cast<StickAccessible*>(accessible)) {
        stick->noteMove();
    }
    QAccessibleValueChangeEvent event(accessible, accessible->valueInterface()->currentValue());
    QAccessible::updateAccessibility(&event);
}

void AnnounceDescriptionChange(QWidget* widget) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void TForm1::describeForAccessibility() {
    Ui::TForm1& u = *ui_;
    // The groups carry their captions, which stand beside them as labels.
    u.PriTx->setAccessibleName(u.Label12->text());
    u.SecTx->setAccessibleName(u.Label13->text());
    // The sliders are read by the labels beside them.
    u.Label7->setBuddy(u.TX1_Aux1);
    u.Label8->setBuddy(u.TX1_Aux2);
    u.Label11->setBuddy(u.TX2_Aux1);
    u.RXGainLabel->setBuddy(u.RXGain);

    const std::array<std::pair<ImageBox*, QLabel*>, ServoSlotCount> servos{{
        {u.Servo3Image, u.Label1},
        {u.Servo5Image, u.Label2},
        {u.Servo2Image, u.Label3},
        {u.Servo1Image, u.Label4},
        {u.Servo4Image, u.Label5},
        {u.Servo6Image, u.Label6},
    }};
    for (const auto& [image, caption] : servos) {
        image->setAccessibleName(ServoName(caption));
        image->setAccessibleDescription(
            QStringLiteral("Where the servo's arm stands, from -100% to 100% of its travel."));
    }
    u.ConImage->setAccessibleName(QStringLiteral("Signal flow from TX1 and TX2 to the servos"));
    u.ZelLogoImage->setAccessibleName(QStringLiteral("Tarnel logo"));
    u.TX1MixLable->setAccessibleDescription(QStringLiteral("TX1's share of the mix"));
    u.TX2MixLable->setAccessibleDescription(QStringLiteral("TX2's share of the mix"));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window of the panel: every control of the layout, and the handlers
// of every area (transmitters, configuration, diagram, mix display, servo
// refresh, device buttons), each area in its own file under panel/.
#pragma once

#include "ServoPictures.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QTimer;
class ImageBox;
class StickPanel;
struct DeviceServices;

namespace Ui {
class TForm1;
}

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // A window over the device services the program's entry made (or a
    // test's own).
    explicit TForm1(DeviceServices& services, QWidget* owner = nullptr);
    ~TForm1() override;

    // What the device commands of this window use.
    DeviceServices& deviceServices() const { return services_; }

    // The generated control tree; controls are reached by their names.
    Ui::TForm1* ui() const { return ui_.get(); }

    // The one simple text of StatusBar1.
    QString statusText() const;
    void setStatusText(const QString& text);
    // What to do about the status: the status text's tooltip and the status
    // bar's accessible description; empty when there is nothing to do.
    void setStatusHint(const QString& hint);
    QLabel* statusLabel() const { return statusLabel_; }

    // --- Configuration controls and their common handler (panel/Configuration.cpp)
    void GamingRadioClick();
    void TrainingRadioClick();
    void GainChanRevClick();
    void RXGainChange();
    void Redraw();
    void SetConfigToFlashConfig();
    // The controls of one mode: GainGroup for Training, RXGain and
    // RXGainLabel for Gaming.
    void ShowModeControls(bool gaming);

    // --- Signal-flow diagram (panel/Diagram.cpp)
    // The drawing phase of Redraw: the picture on ConImage and its four labels.
    void DrawDiagram();
    void DrawArrowTip(int x, int y, int opening);
    void DrawArrow(int stemX, int topY, int tipX, int rowY);
    void DrawRightArrow(int baseX, int y, int tipX);
    void DrawLeftArrow(int baseX, int y, int tipX);
    void DrawDownArrow(int x, int topY, int tipY);
    // What the diagram shows, in words: which transmitter feeds each channel.
    QString DiagramInWords() const;

    // --- Mix percentage display (panel/MixDisplay.cpp)
    void ShowMixPercentage();

    // --- Servo refresh (panel/ServoDisplay.cpp)
    void Timer1Timer();
    void RefreshServoDisplay();
    QTimer* Timer1() const { return timer1_; }
    // ImageList1: the 101 servo pictures.
    const ServoPictureList& ImageList1() const { return imageList1_; }

    // --- Transmitter simulation (panel/Transmitters.cpp)
    // The four stick panels share one body per event, by panel index:
    // 0 tr1Panel, 1 ae1Panel, 2 tr2Panel, 3 ae2Panel.
    void StickMouseDown(int index, int x, int y);
    void StickMouseMove(int index, int x, int y);
    void StickMouseUp(int index, int x, int y);
    void tr1PanelMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        StickMouseDown(0, x, y);
    }
    void ae1PanelMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        StickMouseDown(1, x, y);
    }
    void tr2PanelMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        StickMouseDown(2, x, y);
    }
    void ae2PanelMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        StickMouseDown(3, x, y);
    }
    void tr1PanelMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
        StickMouseMove(0, x, y);
    }
    void ae1PanelMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
        StickMouseMove(1, x, y);
    }
    void tr2PanelMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
        StickMouseMove(2, x, y);
    }
    void ae2PanelMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
        StickMouseMove(3, x, y);
    }
    void tr1PanelMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        StickMouseUp(0, x, y);
    }
    void ae1PanelMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        StickMouseUp(1, x, y);
    }
    void tr2PanelMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        StickMouseUp(2, x, y);
    }
    void ae2PanelMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        StickMouseUp(3, x, y);
    }
    // The keyboard's drag of a stick panel that has the focus: an arrow
    // key's press moves the knob one position, Home to the centre; the
    // release of the keys is the mouse button's release.
    void StickKeyStep(int index, int dx, int dy);
    void StickKeyCentre(int index);
    void StickKeysUp(int index);
    void StickKeyMove(int index, QPoint to);
    void SpringTX1Click();
    void SpringTX2Click();
    void TX1_Aux1Change();
    void TX1_Aux2Change();
    void TX2_Aux1Change();
    void TX1_GearClick();
    void TX2_GearClick();
    void TX1_OnClick();
    void TX2_OnClick();

    // --- Device buttons (panel/Device.cpp)
    void ProgramClick();
    void ReadDeviceButtonClick();
    void endServoButtonClick();

protected:
    // A move to a screen of another device pixel ratio draws the pictures
    // again at its ratio.
    bool event(QEvent* event) override;

private:
    // The connection step of start-up: looks for the device, sets the status
    // text and its hint, sends the start-up command and enables or disables
    // Program and ReadDeviceButton (panel/Device.cpp).
    void lookForDevice();

    // Each area binds the events of its controls; the constructor calls these
    // once the initial states are in place, so no handler runs while the
    // window is built.
    void connectConfiguration();
    void connectTransmitters();
    void connectDeviceButtons();
    // Accessible names and descriptions in the window's own words
    // (panel/Accessibility.cpp).
    void describeForAccessibility();

    // The two mix labels' captions, each a percentage (panel/MixDisplay.cpp).
    void showMix(int tx1, int tx2);

    std::unique_ptr<Ui::TForm1> ui_;
    DeviceServices& services_;
    QLabel* statusLabel_ = nullptr;
    QTimer* timer1_ = nullptr;
    ServoPictureList imageList1_;
    // The servo picture each of the six servo images shows; -1 for none.
    std::array<int, 6> servoShown_{-1, -1, -1, -1, -1, -1};
    // The two mix labels' percentages and their captions; -1 for none yet.
    std::array<int, 2> mixShown_{-1, -1};
    std::array<QString, 2> mixCaptions_;
};

// The process-wide reference to the main window, valid from its creation to
// the end of the program.
extern TForm1* Form1;

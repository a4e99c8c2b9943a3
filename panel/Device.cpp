// SPDX-License-Identifier: GPL-3.0-or-later
// The connection step of start-up and the device buttons: the window's side
// of the device link.
#include "DeviceServices.h"
#include "Main.h"
#include "Zel_comm.h"
#include "ui_Main.h"

#include <QPushButton>

namespace {

// Ties the window to the device link: button clicks and the start-up lookup go out through
// services_, and the connection step reports back through this view, which sets the status texts
// and enables the device buttons.
class WindowConnection final : public ConnectionView {
public:
    explicit WindowConnection(TForm1& form) : form_(form) {}
    // fromStdString decodes UTF-8, so the text must arrive in that encoding.
    void SetStatusText(const std::string& text) override {
        form_.setStatusText(QString::fromStdString(text));
    }
    void SetStatusHint(const std::string& hint) override {
        form_.setStatusHint(QString::fromStdString(hint));
    }
    void SetProgramEnabled(bool enabled) override { form_.ui()->Program->setEnabled(enabled); }
    void SetReadEnabled(bool enabled) override {
        form_.ui()->ReadDeviceButton->setEnabled(enabled);
    }

private:
    TForm1& form_;
};

} // namespace

// Call once per window: Qt keeps duplicate connections, so a second call would run each handler
// twice per click.
void TForm1::connectDeviceButtons() {
    connect(ui_->Program, &QPushButton::clicked, this, &TForm1::ProgramClick);
    connect(ui_->ReadDeviceButton, &QPushButton::clicked, this, &TForm1::ReadDeviceButtonClick);
    connect(ui_->endServoButton, &QPushButton::clicked, this, &TForm1::endServoButtonClick);
}

void TForm1::ProgramClick() {
    ProgramDevice(services_);
}

void TForm1::ReadDeviceButtonClick() {
    ReadDevice(services_);
}

void TForm1::endServoButtonClick() {
    SendServoData(services_.link);
}

void TForm1::lookForDevice() {
    // The view lives on the stack, so a reference to it kept after this call would dangle.
    WindowConnection view(*this);
    ConnectDevice(services_.link, view);
}

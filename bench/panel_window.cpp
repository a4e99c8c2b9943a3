// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's own start-up path (the same steps as app/main.cpp), ended by
// the probe once the window is on screen.
#include "Application.h"
#include "Entry.h"
#include "HidApi.h"
#include "HidLink.h"
#include "PanelLook.h"
#include "StartupProbe.h"

int main(int argc, char** argv) {
    ProgramNameOnly qtArguments(argc, argv);
    TApplication app(qtArguments.argc(), qtArguments.argv());
    StartupProbe probe(app);
    ApplyPanelLook(app);
    HidLink link(SystemHid());
    return RunPanelOver(app, link);
}

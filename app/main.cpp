// SPDX-License-Identifier: GPL-3.0-or-later
#include "Entry.h"
#include "HidApi.h"

// Starts the panel with what SystemHid returns; PanelMain's result becomes the exit status.
int main(int argc, char** argv) {
    return PanelMain(argc, argv, SystemHid());
}

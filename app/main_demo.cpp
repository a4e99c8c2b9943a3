// SPDX-License-Identifier: GPL-3.0-or-later
// The panel bound to the built-in device emulator (scripts/run --demo).
#include "Entry.h"

int main(int argc, char** argv) {
    return DemoMain(argc, argv);
}

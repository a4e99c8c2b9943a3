// NOT YET BUILT: placeholder bodies so the window links while the device link
// is being written.
#include "Main.h"
void TForm1::connectDeviceButtons() {}
void TForm1::ProgramClick() {}
void TForm1::ReadDeviceButtonClick() {}
void TForm1::endServoButtonClick() {}
void ConnectDevice() {}

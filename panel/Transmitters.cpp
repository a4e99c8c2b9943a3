// NOT YET BUILT: placeholder bodies so the window links while the
// transmitter controls are being written.
#include "Main.h"
void TForm1::connectTransmitters() {}
void TForm1::StickMouseDown(int, int, int) {}
void TForm1::StickMouseMove(int, int, int) {}
void TForm1::StickMouseUp(int, int, int) {}
void TForm1::SpringTX1Click() {}
void TForm1::SpringTX2Click() {}
void TForm1::TX1_Aux1Change() {}
void TForm1::TX1_Aux2Change() {}
void TForm1::TX2_Aux1Change() {}
void TForm1::TX1_GearClick() {}
void TForm1::TX2_GearClick() {}
void TForm1::TX1_OnClick() {}
void TForm1::TX2_OnClick() {}

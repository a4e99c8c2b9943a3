// NOT YET BUILT: placeholder bodies so the window links while the
// configuration controls are being written.
#include "Main.h"
void TForm1::connectConfiguration() {}
void TForm1::GamingRadioClick() {}
void TForm1::TrainingRadioClick() {}
void TForm1::GainChanRevClick() {}
void TForm1::RXGainChange() {}
void TForm1::Redraw() {}
void TForm1::SetConfigToFlashConfig() {}

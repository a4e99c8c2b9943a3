// NOT YET BUILT: placeholder bodies so the window links while the servo
// refresh is being written.
#include "Main.h"
void TForm1::Timer1Timer() {}
void TForm1::RefreshServoDisplay() {}

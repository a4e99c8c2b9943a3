// NOT YET BUILT: placeholder body so the window links while the mix display
// is being written.
#include "Main.h"
void TForm1::ShowMixPercentage() {}

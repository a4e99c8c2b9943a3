// NOT YET BUILT: placeholder bodies so the window links while the diagram is
// being written.
#include "Main.h"
void TForm1::DrawArrowTip(int, int, int) {}
void TForm1::DrawArrow(int, int, int, int) {}
void TForm1::DrawRightArrow(int, int, int) {}
void TForm1::DrawLeftArrow(int, int, int) {}
void TForm1::DrawDownArrow(int, int, int) {}
void TForm1::DrawDiagram() {}

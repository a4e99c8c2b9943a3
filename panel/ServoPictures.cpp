// NOT YET BUILT: blank pictures so the window links while the servo pictures
// are being drawn.
#include "ServoPictures.h"
QImage ServoPicture(int) {
    QImage img(66, 90, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}
std::vector<QPixmap> MakeServoPictures() {
    std::vector<QPixmap> list;
    for (int k = 0; k <= 100; ++k) {
        list.push_back(QPixmap::fromImage(ServoPicture(k)));
    }
    return list;
}

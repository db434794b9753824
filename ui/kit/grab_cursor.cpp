// ui/kit/grab_cursor.cpp — draws the closed-hand cursor from its pixel pattern.
#include "ui/kit/grab_cursor.h"

#include <QImage>
#include <QPixmap>
#include <cmath>

namespace {

// '#' outline (black), '.' inside (white), ' ' transparent; 32 columns, 32 rows. A fist
// seen from the back, thumb at the left; the hot spot (24, 14) lies in the last finger.
constexpr const char* kHand[32] = {
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "            ##  ##  ##  ##      ",
    "           #..##..##..##..#     ",
    "           #...#...#...#...#    ",
    "           #...#...#...#...#    ",
    "           #...#...#...#...#    ",
    "         ##....#...#...#...#    ",
    "        #..................#    ",
    "       #...................#    ",
    "       #...................#    ",
    "       #...###.............#    ",
    "        #..................#    ",
    "         ##................#    ",
    "           #...............#    ",
    "           #...............#    ",
    "           #...............#    ",
    "           ##.............#     ",
    "             #..........#       ",
    "             #..........#       ",
    "             #..........#       ",
    "             ############       ",
    "                                ",
    "                                ",
    "                                ",
};

constexpr int kSize = 32;
constexpr int kHotX = 24, kHotY = 14;

}  // namespace

QCursor MakeGrabCursor(qreal devicePixelRatio) {
    const int scale = std::max(1, int(std::lround(devicePixelRatio)));
    QImage image(kSize * scale, kSize * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const char c = kHand[y][x];
            if (c == ' ') continue;
            const QRgb rgb = c == '#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) image.setPixel(x * scale + dx, y * scale + dy, rgb);
        }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(scale);
    // The hot spot is given in the cursor's logical pixels, as its size is.
    return QCursor(pixmap, kHotX, kHotY);
}

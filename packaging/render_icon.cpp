// packaging/render_icon.cpp — draws the program icon from its SVG at one pixel size, for
// the icon theme's fixed-size folders: render_icon ICON.svg SIZE OUT.png
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

// Draws the SVG onto a transparent square canvas and saves that as a PNG. Exit code 2 means
// unusable arguments, 1 a failed read or write.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage: render_icon ICON.svg SIZE OUT.png\n");
        return 2;
    }
    // Text without leading digits gives 0, which the range check rejects, but "48px" passes as 48.
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 4096) {
        std::fprintf(stderr, "render_icon: the size must be 1..4096 pixels, not \"%s\"\n", argv[2]);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read the SVG image \"%s\"\n", argv[1]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so clear it before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    // Painting must end before the image is converted.
    painter.end();
    if (!image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "render_icon: cannot write \"%s\"\n", argv[3]);
        return 1;
    }
    return 0;
}

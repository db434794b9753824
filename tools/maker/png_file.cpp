// tools/maker/png_file.cpp — PNG encoding through a QImage over the bitmap's own memory.
#include "tools/maker/png_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <stdexcept>

#include "tools/maker/files.h"

namespace maker {

void WritePng(const std::string& path, const gfx::Bitmap32& image, const std::string& what) {
    if (image.IsNull())
        throw std::runtime_error("there is no " + what + " to draw into \"" + path + "\"");
    const QImage view(reinterpret_cast<const uchar*>(image.Row(0)), image.Width(), image.Height(),
                      qsizetype(image.Stride() * 4), QImage::Format_RGB32);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!view.save(&buffer, "PNG"))
        throw std::runtime_error("cannot encode " + what + " as PNG for \"" + path + "\"");
    WriteFileSafely(path, {std::span(reinterpret_cast<const std::uint8_t*>(png.constData()),
                                     std::size_t(png.size()))},
                    false);
}

}  // namespace maker

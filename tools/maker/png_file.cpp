// tools/maker/png_file.cpp — the maker's one PNG writer, for inspect's renders and play's board.
#include "tools/maker/png_file.h"

#include <QImage>
#include <QString>

#include <stdexcept>

namespace maker {

void WritePng(const std::string& path, const gfx::Bitmap32& image) {
    if (image.IsNull()) throw std::runtime_error("nothing to draw into \"" + path + "\"");
    const QImage view(reinterpret_cast<const uchar*>(image.Row(0)), image.Width(), image.Height(),
                      qsizetype(image.Stride() * 4), QImage::Format_RGB32);
    if (!view.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write \"" + path + "\"");
}

}  // namespace maker

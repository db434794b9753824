// tools/maker/upright_photo.cpp — a picture file made into the upright JPEG a gift stores.
#include "tools/maker/upright_photo.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "tools/maker/exif_orientation.h"
#include "tools/maker/files.h"
#include "tools/maker/jpeg_codec.h"
#include "tools/maker/jpeg_guard.h"

namespace maker {
namespace {

using Treatment = Photo::Treatment;

// A JPEG starts with the marker FF D8, and the FF after it opens the next marker. The size test
// comes first so that shorter input is not indexed past its end.
bool IsJpeg(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The pixels as a viewer shows them after `turn`.
Pixels TurnPixels(const Pixels& in, Turn turn) {
    // Walks the output and fetches each pixel from the source: the mirroring is undone in output
    // coordinates, then the axes are swapped. With Transpose and MirrorX, a 3 x 2 picture becomes
    // 2 x 3; output (0, 0) gives ix = 1, iy = 0 and so source (0, 1), the lower left corner, which
    // makes a clockwise quarter turn.
    Pixels out;
    out.Channels = in.Channels;
    out.Width = turn.Transpose ? in.Height : in.Width;
    out.Height = turn.Transpose ? in.Width : in.Height;
    out.Samples.resize(in.Samples.size());
    const std::size_t n = std::size_t(in.Channels);
    for (int y = 0; y < out.Height; ++y) {
        std::uint8_t* row = out.Samples.data() + std::size_t(y) * std::size_t(out.Width) * n;
        for (int x = 0; x < out.Width; ++x) {
            const int ix = turn.MirrorX ? out.Width - 1 - x : x;
            const int iy = turn.MirrorY ? out.Height - 1 - y : y;
            const int sx = turn.Transpose ? iy : ix, sy = turn.Transpose ? ix : iy;
            // Copies all channels of one pixel together, so grey and colour pictures share this
            // loop.
            std::memcpy(row + std::size_t(x) * n,
                        in.Samples.data() + (std::size_t(sy) * std::size_t(in.Width) + std::size_t(sx)) * n, n);
        }
    }
    return out;
}

// The settings that keep a re-encoded copy close to its source: the same sampling (turned
// with the picture), density and segments.
EncodeSettings CopySettings(const JpegInfo& info, Turn turn) {
    EncodeSettings s;
    s.Quality = kPhotoQuality;
    s.Sampled = info.Sampled;
    s.Segments = SegmentsForCopy(info);
    s.DensityUnit = info.DensityUnit;
    s.XDensity = info.XDensity;
    s.YDensity = info.YDensity;
    // A quarter turn exchanges the axes, so what was horizontal must become vertical: sampling of
    // H = 2, V = 1 turns into H = 1, V = 2.
    if (turn.Transpose) {
        std::swap(s.Sampled.H, s.Sampled.V);
        std::swap(s.XDensity, s.YDensity);
    }
    return s;
}

// Picks the gentlest treatment that gives upright pixels. Orientation keeps the value read from
// the source even after a turn, while Width and Height describe the result. A JpegFailure is left
// to UprightPhotoFromBytes, which knows the picture's name.
Photo UprightJpeg(std::vector<std::uint8_t> bytes) {
    const JpegInfo info = ReadJpegInfo(bytes);
    Photo photo;
    photo.Orientation = info.Orientation;
    const Turn turn = TurnFor(info.Orientation);
    photo.Width = turn.Transpose ? info.Height : info.Width;
    photo.Height = turn.Transpose ? info.Width : info.Height;
    if (turn.IsNone()) {
        // The bytes are moved, which is possible because this branch has no further use for them.
        photo.Jpeg = std::move(bytes);
        photo.How = Treatment::AsIs;
    } else if (CanTurnLosslessly(info, turn)) {
        photo.Jpeg = TurnJpegLosslessly(bytes, turn, SegmentsForCopy(info));
        photo.How = Treatment::TurnedLosslessly;
    } else {
        // The pixels and the settings must get the same turn, or sampling and density would
        // describe the wrong axes.
        photo.Jpeg = EncodeJpeg(TurnPixels(DecodeJpeg(bytes), turn), CopySettings(info, turn));
        photo.How = Treatment::Reencoded;
    }
    return photo;
}

Pixels FromImage(const QImage& image) {
    Pixels p;
    p.Width = image.width();
    p.Height = image.height();
    p.Channels = 3;
    p.Samples.resize(std::size_t(p.Width) * std::size_t(p.Height) * 3);
    // Transparent parts show the white a picture viewer usually puts behind them.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < p.Height; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* out = p.Samples.data() + std::size_t(y) * std::size_t(p.Width) * 3;
        for (int x = 0; x < p.Width; ++x) {
            const int a = qAlpha(in[x]);
            const int rgb[3] = {qRed(in[x]), qGreen(in[x]), qBlue(in[x])};
            // Blends each channel over white, with 127 added to round to nearest. Black at alpha
            // 128 gives (0 + 255 * 127 + 127) / 255 = 127; alpha 0 gives 255 and alpha 255 leaves
            // the colour unchanged.
            for (int c = 0; c < 3; ++c) out[3 * x + c] = std::uint8_t((rgb[c] * a + 255 * (255 - a) + 127) / 255);
        }
    }
    return p;
}

QImage ToImage(const Pixels& p) {
    // The view only borrows the samples, so a deep copy is returned that can outlive `p`. The row
    // length is passed because these rows are packed, while QImage would otherwise assume rows
    // padded to four bytes.
    const QImage view(p.Samples.data(), p.Width, p.Height, qsizetype(p.Width) * p.Channels,
                      p.Channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    return view.copy();
}

Pixels FromScaledImage(const QImage& image, int channels) {
    const QImage converted =
        image.convertToFormat(channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    Pixels p;
    p.Width = converted.width();
    p.Height = converted.height();
    p.Channels = channels;
    const std::size_t stride = std::size_t(p.Width) * std::size_t(channels);
    p.Samples.resize(stride * std::size_t(p.Height));
    // QImage pads its rows to four bytes and Pixels does not, so the rows are copied one at a
    // time: five RGB pixels fill 15 bytes of a 16-byte row.
    for (int y = 0; y < p.Height; ++y)
        std::memcpy(p.Samples.data() + std::size_t(y) * stride, converted.constScanLine(y), stride);
    return p;
}

std::string ReadableFormats() {
    QStringList names;
    // Upper case comes before the removal of duplicates, so names that differ only in case are
    // listed once.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        names << QString::fromLatin1(format).toUpper();
    names.removeDuplicates();
    return names.join(", ").toStdString();
}

Photo JpegFromOtherPicture(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    // fromRawData does not copy: `bytes` has to stay alive and unchanged while the buffer and
    // reader use it, which holds as they are all local to this call.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);  // formats with an orientation of their own (TIFF)
    // Asked before reading, to tell data no reader recognises from a known format whose contents
    // fail to decode; each has its own message.
    const QByteArray format = reader.format();
    QImage image;
    if (format.isEmpty())
        throw std::runtime_error("picture \"" + name +
                                 "\" cannot be decoded as a JPEG, nor as any other picture the maker reads (" +
                                 ReadableFormats() + ")");
    if (!reader.read(&image))
        throw std::runtime_error("picture \"" + name + "\" cannot be read as " + format.toUpper().toStdString() +
                                 ": " + reader.errorString().toStdString());
    Photo photo;
    // Taken from the image after reading, so the size already includes a turn made by the
    // automatic transform.
    photo.Width = image.width();
    photo.Height = image.height();
    // Only the quality is set: unlike CopySettings, nothing of the source's density or segments is
    // carried over.
    EncodeSettings settings;
    settings.Quality = kPhotoQuality;
    photo.Jpeg = EncodeJpeg(FromImage(image), settings);
    photo.How = Treatment::ConvertedToJpeg;
    return photo;
}

std::runtime_error NotDecodable(const std::string& name, const JpegFailure& e) {
    return std::runtime_error("picture \"" + name + "\" cannot be decoded as a JPEG: " + e.what());
}

}  // namespace

Photo UprightPhotoFromBytes(std::vector<std::uint8_t> bytes, const std::string& name) {
    // Tested first, since empty input would otherwise fail IsJpeg and be reported as an unknown
    // format.
    if (bytes.empty()) throw std::runtime_error("picture \"" + name + "\" is empty");
    if (!IsJpeg(bytes)) {
        try {
            return JpegFromOtherPicture(bytes, name);
        } catch (const JpegFailure& e) {
            // Only a failure of the encoder is reworded here; the errors JpegFromOtherPicture
            // throws itself already name the picture.
            throw std::runtime_error("picture \"" + name + "\" cannot be stored as a JPEG: " + e.what());
        }
    }
    try {
        return UprightJpeg(std::move(bytes));
    } catch (const JpegFailure& e) {
        throw NotDecodable(name, e);
    }
}

Photo LoadUprightPhoto(const std::string& path) {
    return UprightPhotoFromBytes(ReadWholeFile(path, "the picture"), path);
}

Size2 ScaledDownSize(int width, int height, std::int64_t maxPixels) {
    // A limit of zero or less counts as one pixel, which keeps the scale above zero.
    maxPixels = std::max<std::int64_t>(maxPixels, 1);
    if (width <= 0 || height <= 0 || std::int64_t(width) * height <= maxPixels) return {width, height};
    // Both sides shrink by this factor, so it is the square root of the ratio of areas: 4000 x
    // 3000 with a limit of 3000000 gives 0.5 and a size of 2000 x 1500.
    const double scale = std::sqrt(double(maxPixels) / (double(width) * height));
    std::int64_t w = std::max<std::int64_t>(1, std::int64_t(std::floor(width * scale)));
    std::int64_t h = std::max<std::int64_t>(1, std::int64_t(std::floor(height * scale)));
    // Rounded down, the two sides' product stays within the limit; a sliver of a picture
    // that cannot keep its shape at one pixel across keeps the limit instead.
    if (w == 1) h = std::min(h, maxPixels);
    // For 10000 x 1 and a limit of 100 the scale is 0.1, giving 1000 x 1 after the height is
    // raised to one; this line cuts the width to 100.
    if (h == 1) w = std::min(w, maxPixels);
    return {int(w), int(h)};
}

Photo ScalePhotoDown(const Photo& photo, std::int64_t maxPixels) {
    const Size2 size = ScaledDownSize(photo.Width, photo.Height, maxPixels);
    // An unchanged size returns before any decoding, so the photo loses no quality and keeps its
    // bytes and its treatment.
    if (size.Width == photo.Width && size.Height == photo.Height) return photo;
    try {
        const JpegInfo info = ReadJpegInfo(photo.Jpeg);
        // libjpeg decodes at 1/2, 1/4 or 1/8 of the size at little cost: take the smallest
        // reduction that still leaves more pixels than the target, and smooth the rest.
        int reduction = 8;
        // Sizes are rounded up in the division. Going from 4000 x 3000 to 1500 x 1125, 8 leaves
        // 500 x 375 and 4 leaves 1000 x 750, both too small, so 2 is used with 2000 x 1500.
        while (reduction > 1 && ((info.Width + reduction - 1) / reduction < size.Width ||
                                 (info.Height + reduction - 1) / reduction < size.Height))
            reduction /= 2;
        const Pixels decoded = DecodeJpeg(photo.Jpeg, reduction);
        // The target already has the right shape up to rounding; ignoring the aspect here makes
        // the result exactly the size stored in `out` below.
        const QImage scaled = ToImage(decoded).scaled(size.Width, size.Height, Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation);
        Photo out;
        // The stored photo is upright already, so a default Turn is passed; the channel count of
        // the decoded picture is kept, and grey stays grey.
        out.Jpeg = EncodeJpeg(FromScaledImage(scaled, decoded.Channels), CopySettings(info, Turn{}));
        out.Width = size.Width;
        out.Height = size.Height;
        out.Orientation = photo.Orientation;
        out.How = Treatment::ScaledDown;
        return out;
    } catch (const JpegFailure& e) {
        // A Photo holds no file name, so this message cannot name the picture as the loading
        // errors do.
        throw std::runtime_error(std::string("the picture cannot be scaled down: ") + e.what());
    }
}

}  // namespace maker

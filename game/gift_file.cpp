// game/gift_file.cpp — opening a gift, reading its record and tune, decoding its picture.
#include "game/gift_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "gift/payload.h"

namespace game {

// Reads a gift through one open stream: the path is checked and opened, the record at the file's
// end is parsed, and its offsets then locate the tune and the JPEG. Both decoding entry points go
// through DecodeWith, so the size limit and callbacks apply alike whether the bytes are borrowed
// or handed over.
void CheckGiftFileKind(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes as one.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return;
    if (S_ISDIR(st.st_mode)) throw gift::EGiftFile("\"" + path + "\" is a folder, not a gift file");
    throw gift::EGiftFile("\"" + path + "\" is not a regular file, so it cannot be a gift file");
}

std::ifstream OpenGiftFile(const std::string& path) {
    CheckGiftFileKind(path);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw gift::EGiftFile("Cannot open file \"" + path + "\": " + std::strerror(errno));
    return file;
}

void ReadGiftRecord(std::istream& file, gift::RecordBuffer& bytes, gift::TGiftRecord& record) {
    bytes = gift::ReadRecordTail(file);
    record = gift::ParseRecord(bytes);
    if (!record.IsValid()) throw gift::EGiftFile(gift::DamagedGiftMessage);
}

std::vector<std::uint8_t> ReadGiftTune(std::istream& file, const gift::TGiftRecord& record) {
    // Without a tune the record's offset is not used, so a meaningless one cannot cause a read
    // error.
    if (!record.HasTune()) return {};
    return gift::ReadStretch(file, record.TuneOffset, record.TuneLength);
}

namespace {

// Decodes with `load`, which hands the stream to the image, copied or given over.
template <typename Load>
gfx::Bitmap8 DecodeWith(const TPictureDecode& how, Load load) {
    picture::TJPEGImage image;
    image.SetMaxPixels(how.MaxPixels);
    if (how.OnProgress) {
        image.SetProgressStep(10);
        image.SetOnProgress([&how](picture::TCustomJPEGImage&) { how.OnProgress(); });
    }
    if (how.OnSize) image.SetOnSize(how.OnSize);
    if (how.OnRows) image.SetOnRows(how.OnRows);
    if (how.OnFirstPassRows) image.SetOnFirstPassRows(how.OnFirstPassRows);
    // Loading comes after the limit and the callbacks are set, so they are in force from its
    // start.
    load(image);
    // The result is an 8-bit palette bitmap, so a picture of any other depth is reported as no
    // picture.
    if (image.Picture().BitsPerPixel() != 8)
        throw picture::EJPEGException("The gift holds no picture");
    return image.TakePicture().TakePalette8();
}

}  // namespace

gfx::Bitmap8 DecodePicture(std::span<const std::uint8_t> jpeg, const TPictureDecode& how) {
    return DecodeWith(how, [&](picture::TJPEGImage& image) { image.LoadFromStream(jpeg); });
}

gfx::Bitmap8 DecodeGiftPicture(std::istream& file, const gift::TGiftRecord& record,
                               const TPictureDecode& how) {
    std::vector<std::uint8_t> stream =
        gift::ReadStretch(file, record.PictureOffset, record.PictureLength);
    return DecodeWith(how, [&](picture::TJPEGImage& image) {
        image.LoadFromBytes(std::move(stream));  // the stream is held once, by the image
    });
}

TGift ReadGift(const std::string& path, const TPictureDecode& how) {
    std::ifstream file = OpenGiftFile(path);
    TGift gift;
    ReadGiftRecord(file, gift.RecordBytes, gift.Record);
    (void)ReadGiftTune(file, gift.Record);
    // Decoded after the tune is read, so a gift with both stretches outside the file fails on the
    // tune first.
    gift.Picture = DecodeGiftPicture(file, gift.Record, how);
    return gift;
}

}  // namespace game

// tests/game/gift_fixture.h — small gifts made in the test: a picture, a tune and a record.
//
// A payload-only gift: the picture at offset 0, the tune behind it, the record last. The
// picture is either one of the assets or a small picture encoded here with libjpeg.
#pragma once

#include <jpeglib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/items.h"
#include "gift/record.h"
#include "support/fake_host.h"
#include "support/jpeg_encode.h"

namespace fixture {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline std::string TempDir() {
    const char* dir = std::getenv("TMPDIR");
    return (dir && *dir) ? dir : "/tmp";
}

// A w x h colour picture (smooth gradients with a checker pattern), baseline JPEG.
inline Bytes EncodeJpeg(int w, int h, int quality = 85) {
    Bytes rgb(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool check = ((x / 16) + (y / 16)) % 2 == 0;
            std::uint8_t* p = &rgb[(std::size_t(y) * w + x) * 3];
            p[0] = std::uint8_t((x * 255) / std::max(1, w - 1));
            p[1] = std::uint8_t((y * 255) / std::max(1, h - 1));
            p[2] = std::uint8_t(check ? 200 : 40);
        }
    return support::EncodeRgbJpeg(rgb, w, h, quality);
}

// A Standard MIDI File with one track: a note on, a note off, the end of the track.
inline Bytes TinyMidi() {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60,
            'M', 'T', 'r', 'k', 0, 0, 0, 12, 0x00, 0x90, 0x3C, 0x40,
            0x60, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
}

// The record of the sample gift, without its offsets.
inline gift::TGiftRecord SampleRecord() {
    gift::TGiftRecord r;
    r.RecordSize = gift::RecordBytes;
    r.CreatorVersion = "v3.1";
    r.CreatedAt = 730520.98296;  // 4 February 2001, 23:35:27
    r.Title = "A cat in the sun";
    r.Creator = "Tess Maker";
    r.Description = "A cat.\r\nLying in the sun.";
    r.BoardColour = 0x00800080;
    r.PieceCount = 36;
    r.Irregularity = 5;
    r.Seed = 0xA55959C5u;
    r.OpeningText = "Welcome to the puzzle";
    r.ClosingText = "Goodbye";
    r.OpeningFont = {0x80000008u, -11, 0, 0, 0, "MS Sans Serif"};
    r.ClosingFont = {0x000000FFu, -13, 2, 0, 3, "Arial"};
    r.OpeningBackground = "clWindow";
    r.ClosingBackground = "$0000FF";
    return r;
}

// Picture, tune and record back to back; the record's offsets point at them.
inline Bytes MakeGift(const Bytes& picture, const Bytes& tune, gift::TGiftRecord record) {
    record.PictureOffset = 0;
    record.PictureLength = std::int32_t(picture.size());
    record.TuneOffset = record.PictureLength;
    record.TuneLength = std::int32_t(tune.size());
    Bytes gift = picture;
    gift.insert(gift.end(), tune.begin(), tune.end());
    const gift::RecordBuffer r = gift::WriteRecord(record);
    gift.insert(gift.end(), r.begin(), r.end());
    return gift;
}

// A file in the test's temporary folder that is removed when the object goes away.
class TempFile {
public:
    explicit TempFile(const Bytes& bytes) {
        std::string name = TempDir() + "/giftXXXXXX";
        const int fd = ::mkstemp(name.data());
        if (fd >= 0) {
            if (!bytes.empty()) (void)!::write(fd, bytes.data(), bytes.size());
            ::close(fd);
        }
        FPath = name;
    }
    ~TempFile() { std::remove(FPath.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// A recording host with the main window's initial check marks.
inline void CheckDefaults(FakeHost& host) {
    items::ForEachInitiallyChecked(
        [&host](const items::Item& item) { host.checks[std::string(item.Name)] = true; });
}

}  // namespace fixture

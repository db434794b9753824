// game/gift_file.h — reading a gift file: what its path names, its record, tune and picture.
//
// The one way in for every reader of gifts: the player's LoadGift and BuildPuzzle, the
// maker's inspect and play, the benchmarks and the fuzzers. Each failure has one
// exception type and one message, whoever reads:
//   gift::EGiftFile        the path is a folder, FIFO or device; the file cannot be opened
//                          ("Cannot open file \"PATH\": reason"); the record is damaged
//                          ("This jigsaw gift file is damaged and cannot be opened"); a
//                          stretch lies outside the file ("Stream read error");
//   picture::EJPEGException the picture does not decode, is larger than the limit, or is
//                          missing ("The gift holds no picture").
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gift/record.h"
#include "picture/jpeg_image.h"

namespace game {

// Throws gift::EGiftFile when `path` names something other than a regular file: a folder
// ("\"PATH\" is a folder, not a gift file"), or a FIFO, device or socket, which a read
// would wait on forever or never finish. A path that does not exist is left to the open
// that follows, which names the reason.
void CheckGiftFileKind(const std::string& path);

// Opens the gift for reading, after CheckGiftFileKind.
std::ifstream OpenGiftFile(const std::string& path);

// Reads the record at the end of the file into `bytes` (as it lies there, zero where the
// file is shorter) and `record` (its fields), then throws when RecordSize is not 3407:
// both are filled either way, since the closing message is made from whatever they hold.
void ReadGiftRecord(std::istream& file, gift::RecordBuffer& bytes, gift::TGiftRecord& record);

// The tune's bytes, empty when the gift has none (TuneLength 0 or negative).
std::vector<std::uint8_t> ReadGiftTune(std::istream& file, const gift::TGiftRecord& record);

// How the picture is decoded: the largest picture taken, in pixels, who hears of the
// decoder's progress (every tenth of the rows), who hears of the picture's size before
// its rows are decoded, and who may read its rows as they are done.
struct TPictureDecode {
    std::int64_t MaxPixels = picture::kMaxPicturePixels;
    std::function<void()> OnProgress;
    std::function<void(int width, int height)> OnSize;
    picture::TCustomJPEGImage::TRowsEvent OnRows;  // rows as they are decoded (see SetOnRows)
    // rows held by the first pass (see SetOnFirstPassRows); may wait
    picture::TCustomJPEGImage::TRowsHeldEvent OnFirstPassRows;
};

// Decodes a JPEG stream with the picture component's initial settings.
gfx::Bitmap8 DecodePicture(std::span<const std::uint8_t> jpeg, const TPictureDecode& how = {});

// Copies the picture stretch out of the gift and decodes it.
gfx::Bitmap8 DecodeGiftPicture(std::istream& file, const gift::TGiftRecord& record,
                               const TPictureDecode& how = {});

// A whole gift as a reader without a window needs it: the record, checked; the tune's
// stretch, checked as the player checks it when it writes the tune file; the picture,
// decoded. The same calls, in the same order, as the player's loading.
struct TGift {
    gift::RecordBuffer RecordBytes{};
    gift::TGiftRecord Record;
    gfx::Bitmap8 Picture;
};
TGift ReadGift(const std::string& path, const TPictureDecode& how = {});

}  // namespace game

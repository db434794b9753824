// bench/bench_gift.h — the payload-only gift the start-up and window benchmarks play: the
// picture, no tune, and a record whose board colour the picture's pieces stand out from.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "gift/record.h"

namespace bench {

// Writes picture + record to `path` for `pieces` pieces; `creator` names the benchmark.
inline void WriteBenchGift(const std::string& path, const std::vector<std::uint8_t>& picture,
                           int pieces, const std::string& creator) {
    gift::TGiftRecord r;
    r.RecordSize = gift::RecordBytes;
    r.CreatorVersion = "v1.0";
    r.Title = "Bench";
    r.Creator = creator;
    r.BoardColour = 0x00806040;
    r.PieceCount = std::uint16_t(pieces);
    r.Irregularity = 5;
    r.Seed = 20261222u;
    r.OpeningText = "Bench";
    r.ClosingText = "Bench";
    r.OpeningBackground = r.ClosingBackground = "clWindow";
    r.PictureOffset = 0;
    r.PictureLength = std::int32_t(picture.size());
    r.TuneOffset = r.PictureLength;
    r.TuneLength = 0;
    const gift::RecordBuffer record = gift::WriteRecord(r);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(picture.data()), std::streamsize(picture.size()));
    out.write(reinterpret_cast<const char*>(record.data()), std::streamsize(record.size()));
}

}  // namespace bench

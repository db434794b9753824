// gift/record_read.cpp — decodes the gift record and finds it at the end of a gift file.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <string_view>

#include "gift/ansi.h"
#include "gift/bytes.h"
#include "gift/record.h"

namespace gift {
namespace {

using namespace bytes;

// A length byte followed by at most capacity (field size - 1) characters; whatever lies
// behind them is left over from the maker's memory and means nothing.
std::string Counted(const RecordBuffer& r, std::size_t at, std::size_t fieldSize) {
    const std::size_t length = std::min<std::size_t>(r[at], fieldSize - 1);
    return AnsiToUtf8({reinterpret_cast<const char*>(r.data() + at + 1), length});
}

// Characters up to the first zero byte, or to the end of the field when there is none.
std::string ZeroTerminated(const RecordBuffer& r, std::size_t at, std::size_t fieldSize) {
    const auto* begin = r.data() + at;
    const auto* end = std::find(begin, begin + fieldSize, std::uint8_t{0});
    return AnsiToUtf8({reinterpret_cast<const char*>(begin), std::size_t(end - begin)});
}

TFontDescription Font(const RecordBuffer& r, std::size_t at) {
    TFontDescription f;
    f.Colour = LoadU32(&r[at + layout::FontColour]);
    f.Height = static_cast<std::int16_t>(LoadU16(&r[at + layout::FontHeight]));
    f.Pitch = r[at + layout::FontPitch];
    f.Reserved = r[at + layout::FontReserved];
    f.Style = r[at + layout::FontStyle];
    f.Name = Counted(r, at + layout::FontName, layout::FontNameSize);
    return f;
}

std::int32_t LoadI32(const std::uint8_t* p) { return static_cast<std::int32_t>(LoadU32(p)); }

}  // namespace

TGiftRecord ParseRecord(const RecordBuffer& r) {
    using namespace layout;
    TGiftRecord g;
    g.RecordSize = LoadU16(&r[RecordSize]);
    g.PictureOffset = LoadI32(&r[PictureOffset]);
    g.PictureLength = LoadI32(&r[PictureLength]);
    g.TuneOffset = LoadI32(&r[TuneOffset]);
    g.TuneLength = LoadI32(&r[TuneLength]);
    g.CreatorVersion = Counted(r, CreatorVersion, CreatorVersionSize);
    g.CreatedAt = LoadDouble(&r[CreatedAt]);
    g.Title = Counted(r, Title, NameSize);
    g.Creator = Counted(r, Creator, NameSize);
    g.Description = ZeroTerminated(r, Description, TextSize);
    g.BoardColour = LoadU32(&r[BoardColour]);
    g.PieceCount = LoadU16(&r[PieceCount]);
    g.Irregularity = LoadU16(&r[Irregularity]);
    g.Seed = LoadU32(&r[Seed]);
    g.OpeningText = ZeroTerminated(r, OpeningText, TextSize);
    g.ClosingText = ZeroTerminated(r, ClosingText, TextSize);
    g.OpeningFont = Font(r, OpeningFont);
    g.ClosingFont = Font(r, ClosingFont);
    g.OpeningBackground = Counted(r, OpeningBackground, BackgroundSize);
    g.ClosingBackground = Counted(r, ClosingBackground, BackgroundSize);
    return g;
}

RecordBuffer RecordTail(std::span<const std::uint8_t> fileBytes) {
    RecordBuffer r{};
    if (fileBytes.size() >= RecordBytes)
        std::copy(fileBytes.end() - RecordBytes, fileBytes.end(), r.begin());
    return r;
}

RecordBuffer ReadRecordTail(std::istream& file) {
    // The record is read from the end of the file: the player in front of it has no fixed
    // length. A file shorter than the record yields nothing, so the buffer stays zero.
    RecordBuffer r{};
    file.clear();
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (!file || size < std::streamoff(RecordBytes)) return r;
    file.seekg(size - std::streamoff(RecordBytes));
    file.read(reinterpret_cast<char*>(r.data()), std::streamsize(RecordBytes));  // a short read leaves zeros
    file.clear();
    return r;
}

RecordBuffer ReadRecordTail(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw EGiftFile("Cannot open file \"" + path + "\". " + std::strerror(errno) + ".");
    return ReadRecordTail(file);
}

}  // namespace gift

// gift/payload.cpp — copies a stretch (picture or tune) out of a gift file.
#include "gift/payload.h"

#include <istream>

#include "gift/record.h"

namespace gift {

std::vector<std::uint8_t> ReadStretch(std::istream& file, std::int32_t offset,
                                      std::int32_t length) {
    // The record's offsets come from the file itself: check them against the file's size
    // before asking for memory, so a damaged record cannot ask for gigabytes.
    file.clear();
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (!file || offset < 0 || length < 0 || std::streamoff(offset) + length > size)
        throw EGiftFile("Stream read error");
    std::vector<std::uint8_t> out(static_cast<std::size_t>(length));
    file.seekg(offset);
    file.read(reinterpret_cast<char*>(out.data()), length);
    if (file.gcount() != length) throw EGiftFile("Stream read error");
    return out;
}

}  // namespace gift

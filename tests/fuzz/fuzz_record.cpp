// tests/fuzz/fuzz_record.cpp — arbitrary bytes as a gift file's tail and as a record buffer.
//
// Every input must give some record without a crash: read from the end of the input as a
// file would be, parsed directly from its first bytes, its creation time decoded, its
// colours converted, its streams copied out, and, when its texts can be written back, the
// record written and read again to the same fields.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "gift/colour.h"
#include "gift/created_at.h"
#include "gift/payload.h"
#include "gift/record.h"

namespace {

bool RunsToFieldEnd(const gift::RecordBuffer& bytes, std::size_t at) {
    const auto* field = bytes.data() + at;
    return std::find(field, field + gift::layout::TextSize, 0) == field + gift::layout::TextSize;
}

void Exercise(const gift::RecordBuffer& bytes, std::istream& file) {
    gift::TGiftRecord g = gift::ParseRecord(bytes);
    (void)gift::DecodeCreatedAt(g.CreatedAt);
    (void)gift::RecordColourToBoard(g.BoardColour);
    (void)gift::RecordColourToBoard(g.OpeningFont.Colour);
    for (auto [offset, length] : {std::pair{g.PictureOffset, g.PictureLength},
                                  std::pair{g.TuneOffset, g.TuneLength}}) {
        try {
            (void)gift::ReadStretch(file, offset, length);
        } catch (const gift::EGiftFile&) {
        }
    }
    // Texts read from the file are Windows ANSI turned into UTF-8, so they always go back,
    // except a zero-terminated text that runs to the end of its field: one character too
    // long for the writer, which keeps room for the terminator.
    const bool fits = !RunsToFieldEnd(bytes, gift::layout::Description) &&
                      !RunsToFieldEnd(bytes, gift::layout::OpeningText) &&
                      !RunsToFieldEnd(bytes, gift::layout::ClosingText);
    try {
        gift::TGiftRecord again = gift::ParseRecord(gift::WriteRecord(g));
        if (!fits) std::abort();
        if (std::bit_cast<std::uint64_t>(again.CreatedAt) != std::bit_cast<std::uint64_t>(g.CreatedAt))
            std::abort();
        again.CreatedAt = g.CreatedAt = 0;  // NaN is not equal to itself
        if (!(again == g)) std::abort();
    } catch (const gift::ERecordText&) {
        if (fits) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream file(text);
    Exercise(gift::ReadRecordTail(file), file);

    gift::RecordBuffer head{};
    std::copy_n(data, std::min(size, head.size()), head.begin());
    Exercise(head, file);
    return 0;
}

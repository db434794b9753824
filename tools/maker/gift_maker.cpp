// tools/maker/gift_maker.cpp — the checks and the writing behind every gift the maker makes.
#include "tools/maker/gift_maker.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "game/build.h"
#include "game/gift_file.h"
#include "media/midi_check.h"
#include "picture/jpeg_image.h"
#include "tools/maker/files.h"

namespace maker {
namespace {

// Offsets are signed 32-bit in the record: the whole gift must stay below 2 GiB.
std::int32_t Offset(std::size_t at) {
    if (at > std::size_t(std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error("the gift would be larger than 2 GiB, more than its record can address");
    return static_cast<std::int32_t>(at);
}

}  // namespace

// The player shows the picture only if the picture component decodes it: decode it now,
// rather than have the gift fail when it is opened.
gfx::Bitmap8 DecodeInputPicture(const Bytes& picture, const std::string& path) {
    if (picture.empty()) throw std::runtime_error("picture \"" + path + "\" is empty");
    try {
        return game::DecodePicture(picture);
    } catch (const picture::EJPEGException& e) {
        throw std::runtime_error("picture \"" + path + "\" cannot be decoded as a JPEG: " +
                                 e.what());
    }
}

// What the player will do with the decoded picture, done now through the same functions:
// choose the grid, cut, extract and draw the pieces. The message is the player's.
std::string PlayerRefusal(const gfx::Bitmap8& decoded, const gift::TGiftRecord& record) {
    try {
        TPieces pieces;
        game::ApplyCutParameters(pieces, record);
        game::BuildPieces(pieces, decoded);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

void CheckPlayable(const gfx::Bitmap8& decoded, const gift::TGiftRecord& record) {
    if (const std::string refusal = PlayerRefusal(decoded, record); !refusal.empty())
        throw std::runtime_error("the player could not play this gift: " + refusal);
}

std::string TuneRefusal(const Bytes& tune, const std::string& path) {
    if (tune.size() < 4 || std::memcmp(tune.data(), "MThd", 4) != 0)
        return "tune \"" + path + "\" is not a Standard MIDI File (it does not start with \"MThd\")";
    // The player's tune device reads the whole file before it plays it, and refuses a
    // damaged or silent tune with an error box: such a tune is refused here, for its
    // maker to mend, with the player's reason.
    if (const std::string problem = media::MidiFileProblem(tune); !problem.empty())
        return "tune \"" + path + "\" cannot be played by the player: " + problem;
    return {};
}

gift::RecordBuffer LayOutRecord(const GiftInputs& in) {
    gift::TGiftRecord g = in.Record;
    g.RecordSize = gift::RecordBytes;
    g.PictureOffset = Offset(in.Player.size());
    g.PictureLength = Offset(in.Picture.size());
    g.TuneOffset = Offset(in.Player.size() + in.Picture.size());
    g.TuneLength = Offset(in.Tune.size());
    (void)Offset(in.Player.size() + in.Picture.size() + in.Tune.size() + gift::RecordBytes);
    return gift::WriteRecord(g);
}

void WriteGift(const std::string& path, const GiftInputs& in) {
    const gift::RecordBuffer record = LayOutRecord(in);
    WriteFileSafely(path, {in.Player, in.Picture, in.Tune, record}, !in.Player.empty());
}

}  // namespace maker

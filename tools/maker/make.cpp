// tools/maker/make.cpp — `make`: checks the inputs, lays out the payload and writes the gift.
//
// The payload goes behind the player: the picture directly behind it, the tune directly
// behind the picture, and the record as the last 3407 bytes, with the offsets and lengths
// the record needs to find the picture and the tune again.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <vector>

#include "game/build.h"
#include "game/gift_file.h"
#include "game/removed_on_exit.h"
#include "gift/record.h"
#include "media/midi_check.h"
#include "picture/jpeg_image.h"
#include "tools/maker/commands.h"
#include "tools/maker/files.h"
#include "tools/maker/make_options.h"
#include "tools/maker/player_check.h"
#include "tools/maker/upright_photo.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The player shows the picture only if the picture component decodes it: decode it now,
// through the player's own decoding (its options and size limit), rather than have the
// gift fail when it is opened.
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
// choose the grid, cut, extract and draw the pieces. A gift the player would refuse is
// not written; the message is the player's.
void CheckPlayable(const gfx::Bitmap8& decoded, const gift::TGiftRecord& record) {
    try {
        TPieces pieces;
        game::ApplyCutParameters(pieces, record);
        game::BuildPieces(pieces, decoded);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the player could not play this gift: ") + e.what());
    }
}

// Writing over an input would destroy the user's original (and the gift would be made
// from a half-replaced file): the output must be another file than every input.
void CheckOutputIsNoInput(const maker::MakeOptions& o) {
    std::vector<maker::NamedInput> inputs = {{o.PicturePath, "the picture"}, {o.TunePath, "the tune"}};
    if (!o.PayloadOnly) inputs.push_back({o.PlayerPath, "the player"});
    for (const std::string& text : o.TextPaths) inputs.push_back({text, "the text file"});
    maker::CheckOutputIsNoInput(o.OutputPath, inputs);
}

void CheckTune(const Bytes& tune, const std::string& path) {
    if (tune.size() < 4 || std::memcmp(tune.data(), "MThd", 4) != 0)
        throw std::runtime_error("tune \"" + path +
                                 "\" is not a Standard MIDI File (it does not start with \"MThd\")");
    // The player's tune device reads the whole file before it plays it, and refuses a
    // damaged or silent tune with an error box: such a tune is refused here, for its
    // maker to mend, with the player's reason.
    if (const std::string problem = media::MidiFileProblem(tune); !problem.empty())
        throw std::runtime_error("tune \"" + path + "\" cannot be played by the player: " + problem);
}

// Offsets are signed 32-bit in the record: the whole gift must stay below 2 GiB.
std::int32_t Offset(std::size_t at) {
    if (at > std::size_t(std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error("the gift would be larger than 2 GiB, more than its record can address");
    return static_cast<std::int32_t>(at);
}

// The record names the field; the user knows it by its option.
std::string WithOption(const std::string& message) {
    static const std::pair<const char*, const char*> kOptions[] = {
        {"CreatorVersion", "--creator-version"}, {"Title", "--title"},
        {"Creator", "--creator"},                {"Description", "--description"},
        {"OpeningText", "--opening-text"},       {"ClosingText", "--closing-text"},
        {"OpeningFont", "--opening-font"},       {"ClosingFont", "--closing-font"},
        {"OpeningBackground", "--opening-background"},
        {"ClosingBackground", "--closing-background"}};
    for (auto [field, option] : kOptions) {
        const std::size_t n = std::strlen(field);
        if (message.compare(0, n, field) == 0 && (message[n] == ' ' || message[n] == ':'))
            return std::string(option) + ": " + message;
    }
    return message;
}

}  // namespace

int RunMake(const std::vector<std::string>& args) {
    maker::MakeOptions o = maker::ParseMakeOptions(args);
    if (o.Help) {
        std::fputs(maker::MakeHelp, stdout);
        return 0;
    }
    removed_on_exit::RemoveOnSignals();  // a signal while writing leaves no hidden file
    maker::CheckWritableTarget(o.OutputPath);
    CheckOutputIsNoInput(o);
    // Stored upright, as a viewer shows it, and as a JPEG, which is what the player decodes.
    const Bytes picture = maker::LoadUprightPhoto(o.PicturePath).Jpeg;
    const gfx::Bitmap8 decoded = DecodeInputPicture(picture, o.PicturePath);
    Bytes tune;
    if (!o.TunePath.empty()) {
        tune = maker::ReadWholeFile(o.TunePath, "the tune");
        CheckTune(tune, o.TunePath);
    }
    Bytes player;
    if (!o.PayloadOnly) {
        try {
            player = maker::ReadWholeFile(o.PlayerPath, "the player");
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string(e.what()) +
                                     " (name it with --player, or use --payload-only)");
        }
        maker::CheckIsPlayer(player, o.PlayerPath);
    }

    gift::TGiftRecord& g = o.Record;
    CheckPlayable(decoded, g);
    g.PictureOffset = Offset(player.size());
    g.PictureLength = Offset(picture.size());
    g.TuneOffset = Offset(player.size() + picture.size());
    g.TuneLength = Offset(tune.size());
    (void)Offset(player.size() + picture.size() + tune.size() + gift::RecordBytes);  // the whole file
    gift::RecordBuffer record;
    try {
        record = gift::WriteRecord(g);
    } catch (const gift::ERecordText& e) {
        throw std::runtime_error(WithOption(e.what()));
    }
    maker::WriteFileSafely(o.OutputPath, {player, picture, tune, record}, !o.PayloadOnly);
    return 0;
}

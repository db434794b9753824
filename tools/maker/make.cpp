// tools/maker/make.cpp — `make`: reads the inputs the options name, checks them and writes
// the gift through the same functions as the maker's window (tools/maker/gift_maker.h).
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "game/removed_on_exit.h"
#include "gift/record.h"
#include "tools/maker/commands.h"
#include "tools/maker/files.h"
#include "tools/maker/gift_maker.h"
#include "tools/maker/make_options.h"
#include "tools/maker/player_check.h"
#include "tools/maker/upright_photo.h"

namespace {

using maker::Bytes;

// Writing over an input would destroy the user's original (and the gift would be made
// from a half-replaced file): the output must be another file than every input.
void CheckOutputIsNoInput(const maker::MakeOptions& o) {
    std::vector<maker::NamedInput> inputs = {{o.PicturePath, "the picture"}, {o.TunePath, "the tune"}};
    if (!o.PayloadOnly) inputs.push_back({o.PlayerPath, "the player"});
    for (const std::string& text : o.TextPaths) inputs.push_back({text, "the text file"});
    maker::CheckOutputIsNoInput(o.OutputPath, inputs);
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
    maker::GiftInputs in;
    // Stored upright, as a viewer shows it, and as a JPEG, which is what the player decodes.
    in.Picture = maker::LoadUprightPhoto(o.PicturePath).Jpeg;
    const gfx::Bitmap8 decoded = maker::DecodeInputPicture(in.Picture, o.PicturePath);
    if (!o.TunePath.empty()) {
        in.Tune = maker::ReadWholeFile(o.TunePath, "the tune");
        if (const std::string refusal = maker::TuneRefusal(in.Tune, o.TunePath); !refusal.empty())
            throw std::runtime_error(refusal);
    }
    if (!o.PayloadOnly) {
        try {
            in.Player = maker::ReadWholeFile(o.PlayerPath, "the player");
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string(e.what()) +
                                     " (name it with --player, or use --payload-only)");
        }
        maker::CheckIsPlayer(in.Player, o.PlayerPath);
    }
    in.Record = o.Record;
    maker::CheckPlayable(decoded, in.Record);
    try {
        maker::WriteGift(o.OutputPath, in);
    } catch (const gift::ERecordText& e) {
        throw std::runtime_error(WithOption(e.what()));
    }
    return 0;
}

// tools/maker/make_options.h — what `make` is asked to build: inputs, output and every field.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gift/record.h"

namespace maker {

struct MakeOptions {
    std::string PicturePath;
    std::string TunePath;          // empty: a gift without a tune
    std::string OutputPath;
    std::string PlayerPath;        // the player the payload is appended to
    std::vector<std::string> TextPaths;  // the files the description and messages came from
    bool PayloadOnly = false;      // write picture, tune and record only
    bool Help = false;
    // Every record field except the offsets and lengths, which the maker works out.
    gift::TGiftRecord Record;
};

// Parses the arguments after "make". Fields not given keep pleasant defaults; the
// creation time defaults to now. Throws EUsage for an option it cannot use.
MakeOptions ParseMakeOptions(const std::vector<std::string>& args);

extern const char* const MakeHelp;

// The options `make` starts from before it reads the arguments: every field's default,
// a fresh random seed, the default player; no picture, no output, no creation time.
MakeOptions DefaultMakeOptions();

// Line breaks as the record stores them in its zero-terminated texts: CR LF.
std::string WithCrLf(const std::string& text);

// The title `make` gives a gift whose title is not named: "sleepy_cat.jpg" gives
// "Sleepy cat" (a name the record cannot hold gives "A jigsaw puzzle").
std::string TitleFromPicture(const std::string& path);

// The player a self-contained gift is made from: run from the build tree the player
// built there, installed the one in the maker's own folder.
std::string DefaultPlayerPath();

// The creation time of a gift made now, in the record's days.
double CreatedNow();

}  // namespace maker

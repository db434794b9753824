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

}  // namespace maker

// tools/maker/make_options.cpp — the options of `make`, their defaults and their help.
#include "tools/maker/make_options.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <random>

#include "game/own_file.h"
#include "gift/ansi.h"
#include "gift/colour.h"
#include "gift/created_at.h"
#include "tools/maker/args.h"
#include "tools/maker/field_options.h"
#include "tools/maker/files.h"
#include "util/version.h"

#ifndef TG_PLAYER_PATH
// Used where the build names no player: a bare file name, which is looked up relative to the
// current folder when it is opened.
#define TG_PLAYER_PATH "tesselle-gift"
#endif
#ifndef TG_MAKER_BUILD_PATH
#define TG_MAKER_BUILD_PATH ""
#endif

namespace maker {

// The raw string is closed and reopened around TG_VERSION_TEXT, which therefore has to be a macro
// that expands to a string literal. The defaults quoted in the text (36 pieces, irregularity 5,
// #2E4A62 and so on) are typed by hand, so a change in DefaultMakeOptions needs the same change
// here.
const char* const MakeHelp = R"(Usage: tesselle-gift-maker make --picture PICTURE --output GIFT [options]

Builds a jigsaw gift: a copy of the player with the picture, the tune and the gift
record appended, so that the output runs as the puzzle. Every record field can be set;
those not given get a pleasant default.

Inputs and output:
  --picture FILE          the puzzle's picture (required): a JPEG photo, stored as it
                          is, except that a photo its camera marks as turned (its Exif
                          orientation) is stood upright, as viewers show it; or a PNG
                          or any other picture the maker reads (BMP, GIF, ...), stored
                          as a JPEG
  --tune FILE             a Standard MIDI File played during the puzzle (default: none)
  --output FILE, -o FILE  the gift to write; made executable (required, except with
                          --payload-only)
  --player FILE           the player to copy (default: the installed tesselle-gift in
                          the maker's own folder; run from the build tree, the player
                          built there)
  --payload-only          write only picture, tune and record, without the player: a
                          gift file the installed player opens. Without --output it is
                          named after the picture with the extension .tgift, in the
                          current folder (cat.jpg gives cat.tgift), and an existing
                          file of that name is never replaced

Record fields:
  --title TEXT            the puzzle's title, at most 64 characters (default: from the
                          picture's file name)
  --creator TEXT          who made the puzzle, at most 64 characters (default: "A friend")
  --description TEXT      free description, at most 1024 characters
  --description-file FILE the description, read from a UTF-8 text file
  --pieces N              pieces asked for, 1..65535 (default 36)
  --irregularity N        how irregular the cut is, 0..65535 (default 5)
  --seed N                start value of the cut, 0..4294967295 or 0x... (default: random)
  --board-colour COLOUR   play area background (default #2E4A62)
  --opening-text TEXT     shown in the start window, at most 1024 characters
  --closing-text TEXT     shown when the player closes, at most 1024 characters
  --opening-text-file FILE, --closing-text-file FILE
                          the same texts, read from UTF-8 text files
  --opening-font FONT     font of the opening text
  --closing-font FONT     font of the closing text
  --opening-background C  colour behind the opening text: a colour name such as
                          "clWindow", a number, or "$" and hexadecimal BBGGRR
                          (default "clWindow"); at most 32 characters
  --closing-background C  the same behind the closing text
  --created TIME          creation time, YYYY-MM-DD[ HH:MM[:SS]] (default: now)
  --creator-version TEXT  version text of the maker, at most 15 characters (default ")" TG_VERSION_TEXT R"(")

  COLOUR is #RRGGBB or system:N (system colour number N; 5 = window, 8 = window text).
  FONT is a comma-separated list of settings, each optional:
    name=Arial,height=-13,style=bold+italic,pitch=variable,colour=#000080
  (height: negative = character height in pixels; style: bold, italic, underline,
  strikeout, joined by "+"; pitch: default, variable or fixed). The default font is
  name=Arial,height=-13,colour=system:8.
  Line breaks in the description and the texts are stored as CR LF.
  Texts are UTF-8; each character must exist in Windows ANSI (code page 1252).
)";

// Zero-terminated texts keep their line breaks as CR LF.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The test looks back at the source text, not at the output, so "a\n\nb" becomes
        // "a\r\n\r\nb". A break that is CR LF already stays as it is, which makes a second pass
        // harmless; a CR on its own is left alone.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

namespace {

// A text kept in a file; the line break that ends its last line is not part of it.
std::string TextFile(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path, "the text file");
    std::string text(bytes.begin(), bytes.end());
    // LF goes first, then the CR before it, so "Hi\r\n" and "Hi\n" both give "Hi". Just one break
    // is dropped: "Hi\n\n" keeps its blank line as "Hi\n".
    if (text.size() >= 1 && text.back() == '\n') text.pop_back();
    if (text.size() >= 1 && text.back() == '\r') text.pop_back();
    return text;
}

}  // namespace

double CreatedNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    // It may also report second 60 in a leap second, which is held at 59.
    const gift::TCalendarTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0};
    // A time that cannot be encoded becomes 0.0 instead of stopping the gift from being made.
    return gift::EncodeCreatedAt(t).value_or(0.0);
}

// "path/to/sleepy_cat.jpg" -> "Sleepy cat".
std::string TitleFromPicture(const std::string& path) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a bare file name is
    // kept whole.
    std::string name = path.substr(path.find_last_of('/') + 1);
    // Just the last extension goes: "cat.old.jpg" gives "cat.old". A name without a dot stays
    // whole, and ".jpg" becomes empty and so ends at the plain title.
    name = name.substr(0, name.find_last_of('.'));
    for (char& c : name)
        if (c == '_' || c == '-') c = ' ';
    // The cast matters because toupper is undefined for negative values, which a UTF-8 byte in a
    // plain char can be.
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    // A name the record cannot hold gives way to a plain title rather than an error the
    // user did not ask for.
    try {
        // The length is measured after conversion, since a letter such as "é" takes two bytes in
        // UTF-8 but one in ANSI. What is returned is still the UTF-8 name. A character outside the
        // code page throws and ends at the plain title too.
        if (!name.empty() && gift::Utf8ToAnsi(name, "Title").size() <= gift::layout::NameSize - 1)
            return name;
    } catch (const gift::ERecordText&) {
    }
    return "A jigsaw puzzle";
}

// Run from the build tree, the maker copies the player built there. Installed, the player
// lies in the maker's own folder: looking there rather than at a fixed path keeps a
// package that was unpacked or staged somewhere else whole.
std::string DefaultPlayerPath() {
    std::string self;
    try {
        self = OwnExecutablePath();
    } catch (const gift::EGiftFile&) {
        return TG_PLAYER_PATH;
    }
    std::error_code error;
    // Files are compared by identity, not by spelling, so a link to the built maker counts as the
    // build tree. With the error code passed in, a build path that does not exist gives false
    // instead of an exception, and the installed case follows.
    if (std::filesystem::equivalent(self, TG_MAKER_BUILD_PATH, error)) return TG_PLAYER_PATH;
    // The + 1 keeps the slash: "/opt/x/maker" gives "/opt/x/tesselle-gift". Whether a player lies
    // there is not checked here; RunMake finds out when it reads the file.
    return self.substr(0, self.find_last_of('/') + 1) + "tesselle-gift";
}

namespace {

// "photos/sleepy_cat.jpg" -> "sleepy_cat.tgift", in the current folder: the extension by
// which a desktop knows the file as a gift and opens it with the player.
std::string PayloadNameFor(const std::string& picturePath) {
    std::string name = picturePath.substr(picturePath.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    // A dot in first place starts a hidden file's name, not an extension, so ".jpg" gives
    // ".jpg.tgift".
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    // A path that ends in a slash leaves an empty name, and ".." has just been cut to "."; neither
    // would make a usable file name.
    if (name.empty() || name == "." || name == "..") name = "jigsaw-gift";
    return name + ".tgift";
}

// The same font as the help describes: name=Arial,height=-13,colour=system:8. Change both
// together.
gift::TFontDescription DefaultFont() {
    return {0x80000008u, -13, gift::PitchDefault, 0, 0, "Arial"};
}

}  // namespace

// Title and creation time stay unset here; ParseMakeOptions fills them in once it knows what the
// user gave.
MakeOptions DefaultMakeOptions() {
    MakeOptions o;
    o.PlayerPath = DefaultPlayerPath();
    gift::TGiftRecord& g = o.Record;
    g.RecordSize = gift::RecordBytes;
    g.CreatorVersion = TG_VERSION_TEXT;
    g.Creator = "A friend";
    g.Description = "A jigsaw puzzle to put together at your own pace.";
    g.BoardColour = gift::BoardColourToRecord(0x2E4A62);
    g.PieceCount = 36;
    g.Irregularity = 5;
    // Drawn anew on each call, so the same arguments give another cut unless --seed is used.
    g.Seed = std::random_device{}();
    // Written with CR LF by hand, because the defaults do not pass through WithCrLf.
    g.OpeningText = "Welcome to your jigsaw gift!\r\n\r\nDrag the pieces into place to see the "
                    "whole picture.";
    g.ClosingText = "Thank you for playing. We hope you enjoyed the puzzle!";
    g.OpeningFont = g.ClosingFont = DefaultFont();
    g.OpeningBackground = g.ClosingBackground = "clWindow";
    return o;
}

MakeOptions ParseMakeOptions(const std::vector<std::string>& args) {
    MakeOptions o = DefaultMakeOptions();
    gift::TGiftRecord& g = o.Record;
    // Flags, rather than a look at the fields, tell whether the user set them, so no given value
    // can be mistaken for a missing one.
    bool titleGiven = false, createdGiven = false;
    ArgCursor in(args);
    // Reads the file at once, during parsing, and remembers its path so that RunMake can refuse an
    // output that would overwrite it. The path stays listed even if a later option replaces the
    // text.
    const auto textFile = [&](const std::string& opt) {
        o.TextPaths.push_back(in.Value(opt));
        return WithCrLf(TextFile(o.TextPaths.back()));
    };
    // Options are applied in the order given, so a repeated --title or --pieces takes its last
    // value.
    while (!in.AtEnd()) {
        const std::string opt = in.Take();
        // Parsing goes on after --help, so an unknown option behind it is still an error.
        if (opt == "--help" || opt == "-h") o.Help = true;
        else if (opt == "--picture") o.PicturePath = in.Value(opt);
        else if (opt == "--tune") o.TunePath = in.Value(opt);
        else if (opt == "--output" || opt == "-o") o.OutputPath = in.Value(opt);
        else if (opt == "--player") o.PlayerPath = in.Value(opt);
        else if (opt == "--payload-only") o.PayloadOnly = true;
        else if (opt == "--title") g.Title = in.Value(opt), titleGiven = true;
        else if (opt == "--creator") g.Creator = in.Value(opt);
        else if (opt == "--description") g.Description = WithCrLf(in.Value(opt));
        else if (opt == "--description-file") g.Description = textFile(opt);
        else if (opt == "--pieces") g.PieceCount = std::uint16_t(ParseInteger(in.Value(opt), opt, 1, 65535));
        else if (opt == "--irregularity") g.Irregularity = std::uint16_t(ParseInteger(in.Value(opt), opt, 0, 65535));
        else if (opt == "--seed") g.Seed = std::uint32_t(ParseInteger(in.Value(opt), opt, 0, 0xFFFFFFFFll, true));
        else if (opt == "--board-colour" || opt == "--board-color") g.BoardColour = ParseColourOption(in.Value(opt), opt);
        else if (opt == "--opening-text") g.OpeningText = WithCrLf(in.Value(opt));
        else if (opt == "--closing-text") g.ClosingText = WithCrLf(in.Value(opt));
        else if (opt == "--opening-text-file") g.OpeningText = textFile(opt);
        else if (opt == "--closing-text-file") g.ClosingText = textFile(opt);
        else if (opt == "--opening-font") ParseFontOption(in.Value(opt), opt, g.OpeningFont);
        else if (opt == "--closing-font") ParseFontOption(in.Value(opt), opt, g.ClosingFont);
        else if (opt == "--opening-background") g.OpeningBackground = in.Value(opt);
        else if (opt == "--closing-background") g.ClosingBackground = in.Value(opt);
        else if (opt == "--created") g.CreatedAt = ParseTimeOption(in.Value(opt), opt), createdGiven = true;
        else if (opt == "--creator-version") g.CreatorVersion = in.Value(opt);
        else throw EUsage("unknown option \"" + opt + "\"");
    }
    // Comes before the checks for required options, so that --help works without a picture or an
    // output.
    if (o.Help) return o;
    if (o.PicturePath.empty()) throw EUsage("a picture is needed (--picture FILE.jpg)");
    if (o.OutputPath.empty()) {
        if (!o.PayloadOnly) throw EUsage("an output file is needed (--output FILE)");
        o.OutputPath = PayloadNameFor(o.PicturePath);
        // A name the user did not type must not replace a file they may want to keep.
        std::error_code error;
        // symlink_status does not follow links, so even a dangling link counts as taken. A failed
        // lookup yields a type other than not_found and is refused as well. An output named with
        // --output skips this test.
        if (std::filesystem::symlink_status(o.OutputPath, error).type() !=
            std::filesystem::file_type::not_found)
            throw EUsage("\"" + o.OutputPath + "\" exists already; name the output with --output");
    }
    // Waits until all arguments are read, since --picture may come after --title or before it.
    if (!titleGiven) g.Title = TitleFromPicture(o.PicturePath);
    if (!createdGiven) g.CreatedAt = CreatedNow();
    return o;
}

}  // namespace maker

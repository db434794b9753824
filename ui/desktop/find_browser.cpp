// ui/desktop/find_browser.cpp — the desktop's program for a document type, found the XDG way.
//
// Three look-ups, each in the XDG base-directory order: the shared MIME database gives
// the document's MIME type from its file name; the mimeapps.list files name the desktop
// entry chosen as that type's default application (desktop-specific lists first); the
// entry's Exec line is the command. Everything here reads plain files and never starts
// anything.
#include "ui/desktop/find_browser.h"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// ---- XDG base directories -------------------------------------------------------------

// An unset or empty variable takes its default; relative paths are ignored, as the
// base-directory rules ask.
std::vector<std::string> DirsFrom(const char* variable, const std::string& fallback) {
    const char* value = std::getenv(variable);
    std::vector<std::string> dirs;
    for (const std::string& dir : Split(value && *value ? value : fallback, ':'))
        if (dir.front() == '/') dirs.push_back(dir.back() == '/' ? dir : dir + '/');
    return dirs;
}

std::string Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "";
}

std::vector<std::string> ConfigDirs() {  // $XDG_CONFIG_HOME first, then $XDG_CONFIG_DIRS
    std::vector<std::string> dirs = DirsFrom("XDG_CONFIG_HOME", Home() + "/.config");
    for (std::string& dir : DirsFrom("XDG_CONFIG_DIRS", "/etc/xdg")) dirs.push_back(dir);
    return dirs;
}

std::vector<std::string> DataDirs() {  // $XDG_DATA_HOME first, then $XDG_DATA_DIRS
    std::vector<std::string> dirs = DirsFrom("XDG_DATA_HOME", Home() + "/.local/share");
    for (std::string& dir : DirsFrom("XDG_DATA_DIRS", "/usr/local/share/:/usr/share/")) dirs.push_back(dir);
    return dirs;
}

// The desktop names of $XDG_CURRENT_DESKTOP, lower-cased, most specific first.
std::vector<std::string> CurrentDesktops() {
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    return value ? Split(Lower(value), ':') : std::vector<std::string>{};
}

// ---- key files (mimeapps.list, mimeinfo.cache, desktop entries) ----------------------

using Group = std::map<std::string, std::string>;
using KeyFile = std::map<std::string, Group>;

KeyFile ReadKeyFile(const std::string& path) {
    KeyFile file;
    std::ifstream in(path);
    std::string line, group;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {  // a broken group header starts a group nobody reads
            const auto close = line.find(']');
            group = close == std::string::npos ? std::string{} : line.substr(1, close - 1);
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos || group.empty()) continue;
        file[group].try_emplace(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    return file;
}

std::string Value(const KeyFile& file, const std::string& group, const std::string& key) {
    const auto g = file.find(group);
    if (g == file.end()) return {};
    const auto k = g->second.find(key);
    return k == g->second.end() ? std::string{} : k->second;
}

// A string value's escapes: \s, \n, \t, \r and \\.
std::string Unescape(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: out += '\\'; out += value[i]; break;
        }
    }
    return out;
}

// ---- shared MIME database -------------------------------------------------------------

struct GlobMatch {
    int weight = -1;
    std::size_t length = 0;
    std::string type;
};

// Reads one mime/ folder's globs2 (weight:type:glob[:flags]), or its older globs
// (type:glob, weight 50). Types marked __NOGLOBS__ here lose the globs of folders below.
void MatchGlobs(const std::string& mimeDir, const std::string& fileName, GlobMatch& best,
                std::set<std::string>& withoutGlobs) {
    std::ifstream in(mimeDir + "globs2");
    const bool weighted = bool(in);
    if (!weighted) in.open(mimeDir + "globs");
    std::set<std::string> clearedHere;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> fields;
        std::string field;
        std::istringstream parts(line);
        while (std::getline(parts, field, ':')) fields.push_back(field);
        if (fields.size() < (weighted ? 3u : 2u)) continue;
        const int weight = weighted ? std::atoi(fields[0].c_str()) : 50;
        const std::string& type = fields[weighted ? 1 : 0];
        const std::string& glob = fields[weighted ? 2 : 1];
        if (withoutGlobs.count(type)) continue;
        if (glob == "__NOGLOBS__") {
            clearedHere.insert(type);
            continue;
        }
        const bool caseSensitive = weighted && fields.size() > 3 && fields[3].find("cs") != std::string::npos;
        const bool matches = caseSensitive
                                 ? fnmatch(glob.c_str(), fileName.c_str(), 0) == 0
                                 : fnmatch(Lower(glob).c_str(), Lower(fileName).c_str(), 0) == 0;
        if (!matches) continue;
        // A heavier glob wins; among equal weights the longer, more specific one; among
        // equals the folder read first (the user's own).
        if (weight > best.weight || (weight == best.weight && glob.size() > best.length))
            best = {weight, glob.size(), type};
    }
    withoutGlobs.insert(clearedHere.begin(), clearedHere.end());
}

std::string MimeTypeOfFileName(const std::string& fileName) {
    GlobMatch best;
    std::set<std::string> withoutGlobs;
    for (const std::string& dir : DataDirs()) MatchGlobs(dir + "mime/", fileName, best, withoutGlobs);
    return best.type;
}

// ---- applications ---------------------------------------------------------------------

// The Exec line of an installed desktop entry, found by its desktop-file ID; an entry
// in a sub-folder has an ID with "-" in place of "/" ("kde4-browser.desktop").
std::optional<std::string> ExecOfDesktopId(const std::string& id) {
    std::vector<std::string> relativePaths{id};
    for (std::size_t dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1)) {
        std::string nested = id;
        nested[dash] = '/';
        relativePaths.push_back(nested);
    }
    for (const std::string& dir : DataDirs()) {
        for (const std::string& relative : relativePaths) {
            const std::string path = dir + "applications/" + relative;
            std::ifstream probe(path);
            if (!probe) continue;
            const KeyFile entry = ReadKeyFile(path);
            // The first entry found with this ID is the one installed, even if hidden.
            if (Value(entry, "Desktop Entry", "Hidden") == "true") return std::nullopt;
            const std::string exec = Unescape(Value(entry, "Desktop Entry", "Exec"));
            if (exec.empty()) return std::nullopt;
            return exec;
        }
    }
    return std::nullopt;
}

// The mimeapps.list files in the order they are consulted.
std::vector<std::string> MimeAppsLists() {
    std::vector<std::string> folders = ConfigDirs();
    for (const std::string& dir : DataDirs()) folders.push_back(dir + "applications/");
    const std::vector<std::string> desktops = CurrentDesktops();
    std::vector<std::string> lists;
    for (const std::string& folder : folders) {
        for (const std::string& desktop : desktops) lists.push_back(folder + desktop + "-mimeapps.list");
        lists.push_back(folder + "mimeapps.list");
    }
    return lists;
}

// The default application's Exec line: the first installed entry named under [Default
// Applications]; failing that, the first installed entry associated with the type by a
// list or the desktop's cache, unless a list removed that association.
std::optional<std::string> DefaultApplicationExec(const std::string& mimeType) {
    std::vector<KeyFile> lists;
    for (const std::string& path : MimeAppsLists()) lists.push_back(ReadKeyFile(path));
    for (const KeyFile& list : lists)
        for (const std::string& id : Split(Value(list, "Default Applications", mimeType), ';'))
            if (auto exec = ExecOfDesktopId(id)) return exec;

    std::set<std::string> removed;
    std::vector<std::string> associated;
    for (const KeyFile& list : lists) {
        for (const std::string& id : Split(Value(list, "Added Associations", mimeType), ';'))
            if (!removed.count(id)) associated.push_back(id);
        for (const std::string& id : Split(Value(list, "Removed Associations", mimeType), ';'))
            removed.insert(id);
    }
    for (const std::string& dir : DataDirs()) {
        const KeyFile cache = ReadKeyFile(dir + "applications/mimeinfo.cache");
        for (const std::string& id : Split(Value(cache, "MIME Cache", mimeType), ';'))
            if (!removed.count(id)) associated.push_back(id);
    }
    for (const std::string& id : associated)
        if (auto exec = ExecOfDesktopId(id)) return exec;
    return std::nullopt;
}

}  // namespace

std::string FindBrowser(const std::string& extension) {
    const std::string mimeType = MimeTypeOfFileName("index" + extension);
    if (mimeType.empty()) return {};
    const std::optional<std::string> exec = DefaultApplicationExec(mimeType);
    if (!exec) return {};
    // The field codes (%u, %f, ...) stand where the document goes: the command keeps
    // everything before the first of them, blank included.
    return exec->substr(0, exec->find('%'));
}

std::optional<std::vector<std::string>> SplitExecCommand(const std::string& command) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < command.size() &&
                       std::string_view("\"`$\\").find(command[i + 1]) != std::string_view::npos) {
                word += command[++i];
            } else {
                word += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '"') {
            quoted = inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) words.push_back(word);
    if (words.empty()) return std::nullopt;
    return words;
}

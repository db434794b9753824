// game/script.cpp — the scripted host, the script commands and the JSON of a game's state.
#include "game/script.h"

#include <charconv>
#include <sstream>

#include "game/items.h"

namespace {

// Stream extraction splits at whitespace, so runs of blanks and a trailing carriage return
// disappear and a blank line gives an empty list. No word in the list is ever empty.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole word must be consumed: "-5" is read, while "12x", "+5" and a value outside int are
// refused. The line is passed in only for the message.
int Number(const std::string& word, std::string_view line) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        throw EScript("not a number: \"" + word + "\" in \"" + std::string(line) + "\"");
    return value;
}

bool OnOff(const std::vector<std::string>& w, std::string_view line) {
    if (w.size() == 2 && (w[1] == "on" || w[1] == "off")) return w[1] == "on";
    throw EScript("expected on or off: \"" + std::string(line) + "\"");
}

// RunScriptLine has already made sure that w[0] is down, move or up, so what is neither down nor
// move is an up. Every check throws before the game is touched.
void Mouse(TJigsaw& g, const std::vector<std::string>& w, std::string_view line) {
    if (w[0] == "down") {
        if (w.size() < 4 || (w[1] != "left" && w[1] != "right"))
            throw EScript("expected down left|right X Y [shift] [ctrl]: \"" + std::string(line) + "\"");
        ShiftState keys;
        // Key names start at the fifth word, after the verb, the button and the two coordinates,
        // and may come in either order.
        for (std::size_t i = 4; i < w.size(); ++i) {
            if (w[i] == "shift") keys.Shift = true;
            else if (w[i] == "ctrl") keys.Ctrl = true;
            else throw EScript("unknown key \"" + w[i] + "\" in \"" + std::string(line) + "\"");
        }
        const int x = Number(w[2], line), y = Number(w[3], line);
        // The mode is set from the keys before the press, so that MouseDown already runs under it.
        if (g.IsPlaying()) g.SetMouseMode(keys);
        g.MouseDown(w[1] == "left" ? MouseButton::Left : MouseButton::Right, x, y);
        return;
    }
    if (w.size() != 3) throw EScript("expected " + w[0] + " X Y: \"" + std::string(line) + "\"");
    const int x = Number(w[1], line), y = Number(w[2], line);
    if (w[0] == "move") g.MouseMove(x, y);
    else g.MouseUp(x, y);
}

// Writes the text as a quoted JSON string. Bytes from 0x80 up pass through unchanged, so the
// output is valid UTF-8 only when the text is.
void Json(std::ostringstream& out, std::string_view text) {
    out << '"';
    for (const char ch : text) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass the test for
        // control characters below; the unsigned copy prevents that.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') out << '\\' << ch;
        else if (c == '\n') out << "\\n";
        else if (c == '\r') out << "\\r";
        else if (c == '\t') out << "\\t";
        else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out << buffer;
        } else out << ch;
    }
    out << '"';
}

}  // namespace

// Items that do not start checked get no entry here; IsChecked reads a missing entry as unchecked.
ScriptHost::ScriptHost() {
    items::ForEachInitiallyChecked(
        [this](const items::Item& item) { Checks[std::string(item.Name)] = true; });
}

namespace {
std::string ControlKey(ControlRef c) { return std::string(c.Window) + "." + std::string(c.Control); }
}  // namespace

// The window is only recorded, and false means it was closed without OK. A script therefore
// changes the piece size through its size command, which calls ChangePieceSize directly.
bool ScriptHost::ShowModal(std::string_view window) {
    Calls.push_back("Modal " + std::string(window));
    return false;
}

// Looks the item up with find, because operator[] would insert a missing item and cannot be used
// on a const map.
bool ScriptHost::IsChecked(std::string_view item) const {
    const auto it = Checks.find(item);
    return it != Checks.end() && it->second;
}

void ScriptHost::ShowWindow(std::string_view window, bool visible) {
    Calls.push_back("Window " + std::string(window) + (visible ? " shown" : " hidden"));
}

void ScriptHost::SetControlText(ControlRef control, std::string_view text) {
    Controls[ControlKey(control)] = std::string(text);
}

void ScriptHost::SetControlNumber(ControlRef control, int value) {
    Numbers[ControlKey(control)] = value;
}

// The question is recorded before the queue is looked at, so Calls also shows the questions that
// fell back to No.
Answer ScriptHost::Ask(std::string_view question, QuestionKind) {
    Calls.push_back("Ask " + std::string(question));
    if (Answers.empty()) return Answer::No;
    const Answer a = Answers.front();
    Answers.pop_front();
    return a;
}

// Reads Speed and not Numbers: a value given to SetControlNumber is kept as a record and does not
// come back from here.
int ScriptHost::ControlNumber(ControlRef control) const {
    return control == items::SolveSpeed ? Speed : 0;
}

void ScriptHost::ShowPopupMenu(std::string_view menu, gfx::Point at) {
    Calls.push_back("Popup " + std::string(menu) + " " + std::to_string(at.X) + "," +
                    std::to_string(at.Y));
}

// The verbs that take arguments are tried first; what remains must be a single word and goes to
// the game as an item name.
void RunScriptLine(TJigsaw& game, ScriptHost& host, std::string_view line) {
    const std::vector<std::string> w = Words(line);
    // The empty test has to come first, since w[0][0] needs a word. Leading blanks are already
    // gone, so an indented "#" line is skipped too.
    if (w.empty() || w[0][0] == '#') return;
    const std::string& verb = w[0];
    if (verb == "down" || verb == "move" || verb == "up") return Mouse(game, w, line);
    if (verb == "answer") {
        // Answers queue up: two answer lines before a command serve its first two questions, and
        // unused ones stay for later commands.
        if (w.size() == 2 && w[1] == "yes") host.Answers.push_back(Answer::Yes);
        else if (w.size() == 2 && w[1] == "no") host.Answers.push_back(Answer::No);
        else if (w.size() == 2 && w[1] == "cancel") host.Answers.push_back(Answer::Cancel);
        else throw EScript("expected answer yes|no|cancel: \"" + std::string(line) + "\"");
        return;
    }
    if (verb == "speed" || verb == "size" || verb == "tick") {
        if (w.size() != 2) throw EScript("expected " + verb + " N: \"" + std::string(line) + "\"");
        // The range is not checked here. ChangePieceSize ignores a percentage outside 10 to 300,
        // and a tick count of zero or less runs no tick.
        const int n = Number(w[1], line);
        if (verb == "speed") host.Speed = n;
        else if (verb == "size") game.ChangePieceSize(n);
        else
            for (int i = 0; i < n; ++i) game.Tick();
        return;
    }
    if (verb == "sound") {
        // The host's check marks and the game's own sound flag are separate, so both are set. The
        // marks go first, because SetSound may already play a sound.
        const bool on = OnOff(w, line);
        host.CheckItem(items::Sound, on);
        host.CheckItem(items::SpeedSound, on);
        game.SetSound(on);
        return;
    }
    if (verb == "rotation") {
        game.SetRotation(OnOff(w, line));
        return;
    }
    // The word count is tested before RunItem, so "Hint1 2" is refused without giving a hint.
    if (w.size() != 1 || !game.RunItem(verb))
        throw EScript("unknown command \"" + std::string(line) + "\"");
}

// Lines take effect as they are read, so when one fails, the changes made by the lines before it
// remain.
void RunScript(TJigsaw& game, ScriptHost& host, std::string_view script) {
    std::istringstream in{std::string(script)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count as well, so the number matches the line's place in the
        // script.
        ++number;
        try {
            // Only EScript gets the line number added; an exception of another type leaves
            // RunScript unchanged.
            RunScriptLine(game, host, line);
        } catch (const EScript& e) {
            throw EScript("line " + std::to_string(number) + ": " + e.what());
        }
    }
}

std::string PlayStateJson(const TJigsaw& g, const ScriptHost& host) {
    std::ostringstream out;
    out << "{\n  \"pieces\": [";
    for (std::size_t i = 0; i < g.FPieces.size(); ++i) {
        const TFormPiece& p = *g.FPieces[i];
        // The separator goes before each piece, so the last has no comma after it and a game
        // without pieces still gives a valid empty array.
        out << (i ? ",\n" : "\n") << "    {\"index\": " << p.FIndex << ", \"left\": " << p.FLeft
            << ", \"top\": " << p.FTop << ", \"width\": " << p.FWidth << ", \"height\": "
            << p.FHeight << ", \"rotation\": " << int(p.FRotation) << ", \"stamp\": " << p.FStamp
            << ", \"joined\": " << (p.FJoined ? "true" : "false") << "}";
    }
    out << "\n  ],\n  \"solved\": " << g.FJoinedCount << ",\n  \"elapsed\": " << g.ElapsedSeconds
        << ",\n  \"cheats\": " << g.CheatCount << ",\n  \"finished\": "
        << (g.Finished ? "true" : "false") << ",\n  \"status\": ";
    Json(out, host.Status);
    // These texts are asked for once, at this moment, and then escaped by Json like the status and
    // the calls; the names are plain literals that need no escaping.
    const std::pair<const char*, std::string> texts[] = {
        {"PuzzleStats", g.PuzzleStats()},
        {"CreationStats", g.CreationStats()},
        {"SolvedStats", g.SolvedStats()},
        {"CongratsText", g.CongratsText()},
    };
    for (const auto& [name, text] : texts) {
        out << ",\n  \"" << name << "\": ";
        Json(out, text);
    }
    out << ",\n  \"calls\": [";
    for (std::size_t i = 0; i < host.Calls.size(); ++i) {
        out << (i ? ", " : "");
        Json(out, host.Calls[i]);
    }
    out << "]\n}\n";
    return out.str();
}

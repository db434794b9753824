// game/script.cpp — the scripted host, the script commands and the JSON of a game's state.
#include "game/script.h"

#include <charconv>
#include <functional>
#include <sstream>

namespace {

constexpr const char* kRotationQuestion = "Press 'Yes' to turn all pieces the right way up.";

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

int Number(const std::string& word, std::string_view line) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        throw EScript("not a number: \"" + word + "\" in \"" + std::string(line) + "\"");
    return value;
}

void Toggle(ScriptHost& host, const std::string& item) { host.Checks[item] = !host.IsChecked(item); }

void RunSolver(TJigsaw& g, ScriptHost& host) {
    host.ShowWindow("SolveDlg", true);
    g.AutoSolve();
    host.ShowWindow("SolveDlg", false);
}

void Rotate(TJigsaw& g, int turns) {
    if (g.IsPlaying() && g.DownPiece) g.RotateGroup(*g.DownPiece, turns, true);
}

void SetRotationItem(TJigsaw& g, ScriptHost& host, bool on) {
    host.Checks["Rotation"] = g.SetRotation(on, kRotationQuestion);
}

// The main window's commands by their item names, as the window forwards them.
using Command = std::function<void(TJigsaw&, ScriptHost&)>;
const std::map<std::string, Command, std::less<>>& Commands() {
    static const std::map<std::string, Command, std::less<>> commands = [] {
        std::map<std::string, Command, std::less<>> c;
        const Command grid = [](TJigsaw& g, ScriptHost& h) {
            g.ArrangeInGrid(h.IsChecked("SortByShape"), h.IsChecked("SortByColor"));
        };
        const Command edge = [](TJigsaw& g, ScriptHost& h) {
            g.ArrangeAtEdge(h.IsChecked("SortByShape"), h.IsChecked("SortByColor"));
        };
        for (const char* item : {"ArrangeInGrid", "ArrangeInGrid2", "SpeedGrid"}) c[item] = grid;
        for (const char* item : {"ArrangeAtEdge", "ArrangeAtEdge2", "SpeedEdge"}) c[item] = edge;
        c["Disarrange"] = [](TJigsaw& g, ScriptHost&) { g.Disarrange(false); };
        c["Hint1"] = c["Hint2"] = [](TJigsaw& g, ScriptHost&) { g.Hint(); };
        c["Solve1"] = c["Solve2"] = RunSolver;
        c["RightWayUp1"] = [](TJigsaw& g, ScriptHost&) { g.RightWayUpAll(); };
        c["RightWayUp2"] = [](TJigsaw& g, ScriptHost&) { g.RightWayUpPiece(); };
        c["ShowNeighbor"] = [](TJigsaw& g, ScriptHost&) { g.ShowNeighbour(); };
        c["FetchNeighbor"] = [](TJigsaw& g, ScriptHost&) { g.FetchNeighbour(); };
        c["RotateRight"] = [](TJigsaw& g, ScriptHost&) { Rotate(g, 1); };
        c["RotateLeft"] = [](TJigsaw& g, ScriptHost&) { Rotate(g, 3); };
        c["Unlock"] = [](TJigsaw& g, ScriptHost&) {
            if (g.IsPlaying()) g.Unlock();
        };
        c["SendToBack"] = [](TJigsaw& g, ScriptHost&) {
            if (g.IsPlaying()) g.SendToBack();
        };
        c["Zoompicture"] = [](TJigsaw& g, ScriptHost& h) {
            if (g.IsPlaying()) h.ShowModal("ZoomForm");
        };
        c["AllowCheating"] = [](TJigsaw& g, ScriptHost& h) {
            Toggle(h, "AllowCheating");
            g.SetCheating(h.IsChecked("AllowCheating"), true);
        };
        c["Sound"] = [](TJigsaw& g, ScriptHost& h) {
            Toggle(h, "Sound");
            g.SetSound(h.IsChecked("Sound"));
        };
        c["Shadows"] = [](TJigsaw& g, ScriptHost& h) {
            Toggle(h, "Shadows");
            g.SetShadows(h.IsChecked("Shadows"));
        };
        c["Rotation"] = [](TJigsaw& g, ScriptHost& h) {
            SetRotationItem(g, h, !h.IsChecked("Rotation"));
        };
        for (const char* item : {"Outlines", "SortByShape", "SortByColor", "ShowTimer", "ShowNum"})
            c[item] = [name = std::string(item)](TJigsaw&, ScriptHost& h) { Toggle(h, name); };
        return c;
    }();
    return commands;
}

bool OnOff(const std::vector<std::string>& w, std::string_view line) {
    if (w.size() == 2 && (w[1] == "on" || w[1] == "off")) return w[1] == "on";
    throw EScript("expected on or off: \"" + std::string(line) + "\"");
}

void Mouse(TJigsaw& g, const std::vector<std::string>& w, std::string_view line) {
    if (w[0] == "down") {
        if (w.size() < 4 || (w[1] != "left" && w[1] != "right"))
            throw EScript("expected down left|right X Y [shift] [ctrl]: \"" + std::string(line) + "\"");
        ShiftState keys;
        for (std::size_t i = 4; i < w.size(); ++i) {
            if (w[i] == "shift") keys.Shift = true;
            else if (w[i] == "ctrl") keys.Ctrl = true;
            else throw EScript("unknown key \"" + w[i] + "\" in \"" + std::string(line) + "\"");
        }
        const int x = Number(w[2], line), y = Number(w[3], line);
        if (g.IsPlaying()) g.SetMouseMode(keys);
        g.MouseDown(w[1] == "left" ? MouseButton::Left : MouseButton::Right, x, y);
        return;
    }
    if (w.size() != 3) throw EScript("expected " + w[0] + " X Y: \"" + std::string(line) + "\"");
    const int x = Number(w[1], line), y = Number(w[2], line);
    if (w[0] == "move") g.MouseMove(x, y);
    else g.MouseUp(x, y);
}

void Json(std::ostringstream& out, std::string_view text) {
    out << '"';
    for (const char ch : text) {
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

ScriptHost::ScriptHost() {
    // The main window's check marks as it starts.
    for (const char* item : {"Toolbar", "Statusbar", "Sound", "Music", "Outlines", "Shadows",
                             "SortByShape", "SortByColor", "ShowTimer", "ShowNum", "AllowCheating"})
        Checks[item] = true;
}

bool ScriptHost::IsChecked(std::string_view item) const {
    const auto it = Checks.find(item);
    return it != Checks.end() && it->second;
}

void ScriptHost::ShowWindow(std::string_view window, bool visible) {
    Calls.push_back("Window " + std::string(window) + (visible ? " shown" : " hidden"));
}

void ScriptHost::SetControlText(std::string_view window, std::string_view control,
                                std::string_view text) {
    Controls[std::string(window) + "." + std::string(control)] = std::string(text);
}

Answer ScriptHost::Ask(std::string_view question, QuestionKind) {
    Calls.push_back("Ask " + std::string(question));
    if (Answers.empty()) return Answer::No;
    const Answer a = Answers.front();
    Answers.pop_front();
    return a;
}

int ScriptHost::ControlNumber(std::string_view window, std::string_view control) const {
    return window == "SolveDlg" && control == "ScrollBar1" ? Speed : 0;
}

void ScriptHost::ShowPopupMenu(std::string_view menu, gfx::Point at) {
    Calls.push_back("Popup " + std::string(menu) + " " + std::to_string(at.X) + "," +
                    std::to_string(at.Y));
}

void RunScriptLine(TJigsaw& game, ScriptHost& host, std::string_view line) {
    const std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') return;
    const std::string& verb = w[0];
    if (verb == "down" || verb == "move" || verb == "up") return Mouse(game, w, line);
    if (verb == "answer") {
        if (w.size() == 2 && w[1] == "yes") host.Answers.push_back(Answer::Yes);
        else if (w.size() == 2 && w[1] == "no") host.Answers.push_back(Answer::No);
        else if (w.size() == 2 && w[1] == "cancel") host.Answers.push_back(Answer::Cancel);
        else throw EScript("expected answer yes|no|cancel: \"" + std::string(line) + "\"");
        return;
    }
    if (verb == "speed" || verb == "size" || verb == "tick") {
        if (w.size() != 2) throw EScript("expected " + verb + " N: \"" + std::string(line) + "\"");
        const int n = Number(w[1], line);
        if (verb == "speed") host.Speed = n;
        else if (verb == "size") game.ChangePieceSize(n);
        else
            for (int i = 0; i < n; ++i) game.Tick();
        return;
    }
    if (verb == "sound") {
        host.Checks["Sound"] = OnOff(w, line);
        game.SetSound(host.IsChecked("Sound"));
        return;
    }
    if (verb == "rotation") return SetRotationItem(game, host, OnOff(w, line));
    const auto command = Commands().find(verb);
    if (command == Commands().end() || w.size() != 1)
        throw EScript("unknown command \"" + std::string(line) + "\"");
    command->second(game, host);
}

void RunScript(TJigsaw& game, ScriptHost& host, std::string_view script) {
    std::istringstream in{std::string(script)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        try {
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
        out << (i ? ",\n" : "\n") << "    {\"index\": " << p.FIndex << ", \"left\": " << p.FLeft
            << ", \"top\": " << p.FTop << ", \"width\": " << p.FWidth << ", \"height\": "
            << p.FHeight << ", \"rotation\": " << int(p.FRotation) << ", \"stamp\": " << p.FStamp
            << ", \"joined\": " << (p.FJoined ? "true" : "false") << "}";
    }
    out << "\n  ],\n  \"solved\": " << g.FJoinedCount << ",\n  \"elapsed\": " << g.ElapsedSeconds
        << ",\n  \"cheats\": " << g.CheatCount << ",\n  \"finished\": "
        << (g.Finished ? "true" : "false") << ",\n  \"status\": ";
    Json(out, host.Status);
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

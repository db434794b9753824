// tests/game/play_fixture.h — a game loaded from a small gift and playing, on a recording host.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/jigsaw.h"
#include "gift_fixture.h"

namespace fixture {

struct Playing {
    FakeHost host;
    std::unique_ptr<TempFile> file;
    std::unique_ptr<TJigsaw> game;
    std::vector<std::uint32_t> pauses;  // every flash pause, in milliseconds, not waited

    // A w x h picture cut into about `pieces` pieces, on a board of boardW x boardH.
    Playing(int w, int h, int pieces, int boardW = 640, int boardH = 480,
            bool rotation = false) {
        CheckDefaults(host);
        host.checks["Rotation"] = rotation;
        host.playArea = {boardW, boardH};
        gift::TGiftRecord record = SampleRecord();
        record.PieceCount = std::uint16_t(pieces);
        file = std::make_unique<TempFile>(MakeGift(EncodeJpeg(w, h), TinyMidi(), record));
        game = std::make_unique<TJigsaw>(host);
        game->SetPause([this](std::uint32_t ms) { pauses.push_back(ms); });
        game->LoadGift(file->Path());
        game->StartPuzzle();
        host.calls.clear();
    }
    TJigsaw& G() { return *game; }
    bool Called(const std::string& call) const {
        return std::find(host.calls.begin(), host.calls.end(), call) != host.calls.end();
    }
    // Where the call was made in the record, or -1.
    int CallIndex(const std::string& call) const {
        auto it = std::find(host.calls.begin(), host.calls.end(), call);
        return it == host.calls.end() ? -1 : int(it - host.calls.begin());
    }
};

}  // namespace fixture

// tools/maker/gift_maker.h — the checks and the writing that make a gift, shared by the
// command-line `make` and the maker's window, so both refuse and write the same gifts.
//
// The payload goes behind the player: the picture directly behind it, the tune directly
// behind the picture, and the record as the last 3407 bytes, with the offsets and lengths
// the record needs to find the picture and the tune again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gift/record.h"

namespace maker {

using Bytes = std::vector<std::uint8_t>;

// Decodes the picture through the player's own decoding (its options and size limit);
// throws std::runtime_error "picture "<path>" cannot be decoded as a JPEG: <reason>".
gfx::Bitmap8 DecodeInputPicture(const Bytes& picture, const std::string& path);

// The player's reason for refusing to cut `decoded` with the record's cut settings (grid,
// cut, extraction and strips run as the player runs them); empty when it would play.
std::string PlayerRefusal(const gfx::Bitmap8& decoded, const gift::TGiftRecord& record);

// Throws "the player could not play this gift: <reason>" for a refused cut.
void CheckPlayable(const gfx::Bitmap8& decoded, const gift::TGiftRecord& record);

// Why the player would refuse the tune (not a Standard MIDI File, damaged, silent), with
// the file's name; empty for a tune it plays.
std::string TuneRefusal(const Bytes& tune, const std::string& path);

// What a gift is written from. Player is empty for a payload-only gift file.
struct GiftInputs {
    Bytes Player, Picture, Tune;
    gift::TGiftRecord Record;  // every field but the offsets and lengths
};

// The record of `in` with the offsets and lengths of its payload, encoded. Throws
// std::runtime_error for a gift larger than its record can address, and gift::ERecordText
// for a text field the record cannot hold (the message names the field).
gift::RecordBuffer LayOutRecord(const GiftInputs& in);

// Writes player, picture, tune and record to `path` through a temporary file beside it
// (WriteFileSafely): on failure an existing file stays as it was. Executable when it has
// a player.
void WriteGift(const std::string& path, const GiftInputs& in);

}  // namespace maker

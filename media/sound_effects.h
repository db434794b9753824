// media/sound_effects.h — the player's two sound effects: the join click and the fanfare.
//
// The effects are resources of the program (type "WAVDATA", names "WAVE1", "WAVE2"),
// loaded once into a small table and played from memory on the audio output, one at a
// time: a new effect cuts off the one still playing. Sound numbers: 1 = join (and the
// test when sound is switched on), 2 = puzzle complete (and order form printed).
// Without an audio device every call still succeeds and nothing is heard.
#pragma once

namespace media {

// Fills the sound table with sounds 1..count, found by the names "Wave1", "Wave2", ...
// A count above 4 (the table's size) loads nothing. A sound whose resource is missing
// stays empty and plays nothing. Opens the audio output if it can (or takes a hold
// opened ahead, see OpenAudioOutputAhead).
void LoadSounds(int count);

// Starts sound `number` and returns at once. A number outside 1..count, or an empty
// entry, plays nothing.
void PlaySoundNumber(int number);

// Stops an effect still playing, empties the table and lets go of the audio output,
// and of any hold on it opened ahead that no one took (DropAudioOutputAhead).
void FreeSounds();

}  // namespace media

// media/audio_output.h — the one audio output the effects and the tune share.
//
// The output is opened by its first user and closed when the last one lets go, so the
// effects and the tune device can come and go in any order. Opening fails quietly when
// the machine has no audio device; the caller then simply plays nothing.
//
// Opening takes SDL a tenth of a second or more (longest when there is no device), so a
// program can have it done ahead on a worker thread while it starts: the output's first
// users then find their holds ready.
#pragma once

namespace media {

// Starts, on a worker thread, what `holds` AcquireAudioOutput calls in a row would do,
// and returns at once. The next `holds` AcquireAudioOutput calls take its outcomes in
// turn, each waiting only until its own is known: each is true exactly when its own
// attempt got a hold, as if it had been made then (after a failed attempt the next one
// opens on the audio subsystem the failed one brought up). A true outcome, and every other call
// here, waits for the worker's end first, so the mixer is only ever used on one thread
// at a time (a false one may return while the worker still closes the failed opening).
// Holds of an earlier opening ahead that no one took are let go first.
void OpenAudioOutputAhead(int holds);
// Lets go of the holds opened ahead that no one has taken (after waiting for the worker).
void DropAudioOutputAhead();

// Opens the output if no one holds it yet; true when it is open and now held once more.
bool AcquireAudioOutput();
// Lets go of one hold taken by a successful AcquireAudioOutput.
void ReleaseAudioOutput();

}  // namespace media

// media/audio_output.h — the one audio output the effects and the tune share.
//
// The output is opened by its first user and closed when the last one lets go, so the
// effects and the tune device can come and go in any order. Opening fails quietly when
// the machine has no audio device; the caller then simply plays nothing.
#pragma once

namespace media {

// Opens the output if no one holds it yet; true when it is open and now held once more.
bool AcquireAudioOutput();
// Lets go of one hold taken by a successful AcquireAudioOutput.
void ReleaseAudioOutput();

}  // namespace media

// game/removed_on_exit.h — temporary files that go however the process ends.
//
// The tune file and the maker's half-written output are private temporary files: they must
// not outlive the process, whether it returns from main, calls exit() (Qt does when the X
// connection breaks), or is ended by a signal. Their names are kept in fixed storage that a
// signal handler may read, and removed by an atexit handler and by the handlers installed
// here. Only SIGKILL (and a power cut) can leave one behind.
//
// A file is created and forgotten inside a short section during which a terminating
// signal waits: the handler sees every such file either with its whole name or not yet
// created, never in between. A signal that comes meanwhile ends the process as soon as
// the section is over, once the file is known and can be removed.
#pragma once

#include <span>
#include <string>

namespace removed_on_exit {

// A file created with a unique name and known to the handlers until it is forgotten.
struct Created {
    int Fd = -1;       // open for writing; -1 when the creation failed (errno says why)
    std::string Path;  // the name chosen
    int Slot = -1;     // its place in the storage; -1 when the storage is full (see Create)
};

// Creates `pattern` (ending in "XXXXXX") exclusively, mode 0600, as mkstemp does, and
// registers it. The storage holds 16 names: a file beyond those is still created and
// works, but is removed by its owner only.
Created Create(const std::string& pattern);

// Unlinks the file and forgets it, as one step for the handlers: a signal cannot fall
// between the two and leave the file, nor remove a later file of another program that got
// the same name. A failure to unlink is ignored.
void Remove(int slot, const std::string& path);

// Renames the file to `target` and forgets it, as one step for the handlers. Returns 0,
// or -1 with errno when the rename failed (the file stays known).
int RenameAway(int slot, const std::string& path, const std::string& target);

// Deletes every registered file now. Async-signal-safe.
void RemoveAllNow();

// The signals whose default action ends the process without a core dump: SIGTERM,
// SIGINT, SIGHUP, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2 and the other such standard ones,
// and the real-time signals.
std::span<const int> TerminatingSignals();

// Ends the process as `signal` would, after removing every registered file. When a file
// is being created or forgotten at that moment (on any thread) it returns instead, and the
// end follows as soon as that is done. Async-signal-safe: for a handler of a terminating
// signal.
void EndForSignal(int signal);

// Installs handlers that remove the registered files and then let the signal end the
// process as it would have: for the terminating signals (EndForSignal), and for the ones
// that dump a core (a crash, abort(), SIGQUIT), which remove the files only. A signal the
// process ignores, or one a library already handles, is left alone. For programs that
// have no event loop to turn a signal into an orderly close; safe to call again.
void RemoveOnSignals();

// Handlers for the core-dumping signals only (for a program that closes in order on the
// terminating ones).
void RemoveOnFaultSignals();

}  // namespace removed_on_exit

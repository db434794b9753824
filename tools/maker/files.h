// tools/maker/files.h — whole-file reads, and writes that leave nothing half-written behind.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace maker {

// The bytes of the regular file at `path`; std::runtime_error "cannot read <what> "<path>":
// <reason>" otherwise (a folder, a FIFO or a device is refused without waiting on it).
std::vector<std::uint8_t> ReadWholeFile(const std::string& path, const std::string& what);

// Writes the parts one after the other into `path`, through a temporary file in the same
// folder that replaces `path` only once everything is written: on failure `path` is left
// as it was, and the message gives the system's reason ("No space left on device"). A
// `path` that exists and is not a regular file (a device, a FIFO, a folder) is refused
// before anything is written, since the replacement would put a file in its place; a
// symbolic link is followed, and the file it names is replaced, or made when it is not
// there yet. The temporary file is removed however the program ends before the rename
// (game/removed_on_exit.h: the command installs the signal handlers).
void WriteFileSafely(const std::string& path, const std::vector<std::span<const std::uint8_t>>& parts,
                     bool executable);

// Throws when `path` exists and is not a regular file: "<path>" is not a regular file.
void CheckWritableTarget(const std::string& path);

// A file a command reads, and what it is to the user ("the picture", "the gift").
struct NamedInput {
    std::string Path;
    std::string What;
};

// Throws when `output` is the same file as one of `inputs` (also through a link): writing
// it would replace the user's original, and read a half-replaced file. Empty paths are
// skipped.
void CheckOutputIsNoInput(const std::string& output, const std::vector<NamedInput>& inputs);

}  // namespace maker

// game/tune_file.h — the gift's tune, written to a private temporary file for the player.
//
// The music player reads the tune from a file, so the tune's bytes are written to a fresh
// file "jigXXXXXX" in the system's temporary folder ($TMPDIR, else /tmp), created
// exclusively and readable by the user only. The file lives as long as this object, and
// no longer than the process: it is removed however the process ends (removed_on_exit.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TuneFile {
public:
    TuneFile() = default;
    ~TuneFile() { Remove(); }
    TuneFile(const TuneFile&) = delete;
    TuneFile& operator=(const TuneFile&) = delete;

    // Creates the file and opens it for writing; throws std::runtime_error with the
    // reason when it cannot. Any file this object held before is removed first.
    void Create();
    // Appends bytes; throws (and removes the file) when the write fails.
    void Append(const std::uint8_t* bytes, std::size_t count);
    // Closes the file after the last Append; throws (and removes it) when that fails.
    void Finish();
    // Closes and deletes the file; a failure to delete is ignored.
    void Remove();

    // Create, Append and Finish in one: true when the file holds `bytes`. When the
    // temporary folder cannot take it (missing, full, not writable), nothing is left
    // behind, Failure() says why, and the result is false.
    bool TryWrite(const std::uint8_t* bytes, std::size_t count);

    const std::string& Path() const { return FPath; }        // empty when there is none
    const std::string& Failure() const { return FFailure; }  // why the last TryWrite failed

private:
    void Fail(const std::string& what);
    std::string FPath;
    std::string FFailure;
    int FFd = -1;
    int FSlot = -1;  // this file's place among those removed on a signal
};

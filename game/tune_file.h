// game/tune_file.h — the gift's tune, written to a private temporary file for the player.
//
// The music player reads the tune from a file, so the tune's bytes are written to a fresh
// file "jigXXXXXX" in the system's temporary folder ($TMPDIR, else /tmp), created
// exclusively and readable by the user only. The file lives as long as this object.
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

    const std::string& Path() const { return FPath; }  // empty when there is none

private:
    void Fail(const std::string& what);
    std::string FPath;
    int FFd = -1;
};

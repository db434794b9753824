// tools/maker/player_check.cpp — finding the player's section in an ELF file.
#include "tools/maker/player_check.h"

#include <elf.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/player_mark.h"

namespace maker {
namespace {

// A T read at `at`, when the whole of it lies inside the file.
template <class T>
std::optional<T> ReadAt(const std::vector<std::uint8_t>& bytes, std::uint64_t at) {
    // The remainder is compared instead of computing at + sizeof(T), which could wrap for a huge
    // offset read from the file. The first test keeps the subtraction from going below zero. In a
    // 100-byte file, a 64-byte header at 40 has only 60 bytes left and gives nullopt.
    if (at > bytes.size() || bytes.size() - at < sizeof(T)) return std::nullopt;
    T value;
    // Copied rather than cast, because an offset taken from the file need not be aligned for T.
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

// The contents of the section called `name`, empty when there is none (or the table is
// damaged).
std::string_view FindSection(const std::vector<std::uint8_t>& bytes, std::string_view name) {
    const auto header = ReadAt<Elf64_Ehdr>(bytes, 0);
    // sectionAt steps by sizeof(Elf64_Shdr), so a table with another entry size would be read out
    // of step.
    if (!header || header->e_shentsize != sizeof(Elf64_Shdr)) return {};
    const auto sectionAt = [&](std::uint64_t index) {
        return ReadAt<Elf64_Shdr>(bytes, header->e_shoff + index * sizeof(Elf64_Shdr));
    };
    const auto names = sectionAt(header->e_shstrndx);
    if (!names || names->sh_offset > bytes.size() || bytes.size() - names->sh_offset < names->sh_size)
        return {};
    const std::string_view table(reinterpret_cast<const char*>(bytes.data() + names->sh_offset),
                                 names->sh_size);
    for (std::uint64_t i = 0; i < header->e_shnum; ++i) {
        const auto section = sectionAt(i);
        if (!section) return {};
        // A bad name offset costs only this section, while a header or contents outside the file
        // ends the whole search.
        if (section->sh_name >= table.size()) continue;
        const std::string_view called = table.substr(section->sh_name);
        // Names in the table end at a zero byte; without one, find gives npos and the rest of the
        // table is compared.
        if (called.substr(0, called.find('\0')) != name) continue;
        if (section->sh_offset > bytes.size() || bytes.size() - section->sh_offset < section->sh_size)
            return {};
        return {reinterpret_cast<const char*>(bytes.data() + section->sh_offset), section->sh_size};
    }
    return {};
}

// Returns the clause CheckIsPlayer puts in brackets, or an empty string for a program it accepts.
// The order matters: the identification bytes must show a 64-bit little-endian file before
// FindSection reads it through the Elf64 structures.
std::string Why(const std::vector<std::uint8_t>& program) {
    if (program.size() < SELFMAG || std::memcmp(program.data(), ELFMAG, SELFMAG) != 0)
        return "it is not a program";
    if (program.size() < EI_NIDENT || program[EI_CLASS] != ELFCLASS64 || program[EI_DATA] != ELFDATA2LSB)
        return "it is a program for another kind of computer";
    const std::string_view mark = FindSection(program, kPlayerSection);
    if (mark.substr(0, mark.find('\0')) != kPlayerMark) return "it is another program";
    return {};
}

}  // namespace

void CheckIsPlayer(const std::vector<std::uint8_t>& program, const std::string& path) {
    if (const std::string why = Why(program); !why.empty())
        throw std::runtime_error("the player \"" + path + "\" is not a Tesselle Gift player (" + why +
                                 "); name the installed tesselle-gift with --player");
}

}  // namespace maker

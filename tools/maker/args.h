// tools/maker/args.h — reading a command's arguments: options with values, numbers in range.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace maker {

// A command line the tool cannot use; main prints it with a pointer to --help.
struct EUsage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks the arguments of one command, front to back.
class ArgCursor {
public:
    explicit ArgCursor(const std::vector<std::string>& args) : FArgs(args) {}
    bool AtEnd() const { return FNext >= FArgs.size(); }
    const std::string& Take() { return FArgs[FNext++]; }
    // The value that follows option `name`; EUsage when there is none.
    const std::string& Value(const std::string& name);

private:
    const std::vector<std::string>& FArgs;
    std::size_t FNext = 0;
};

// A whole decimal number (or hexadecimal after "0x" when allowHex) within [low, high];
// EUsage naming the option otherwise.
std::int64_t ParseInteger(const std::string& text, const std::string& option, std::int64_t low,
                          std::int64_t high, bool allowHex = false);

}  // namespace maker

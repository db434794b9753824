// util/scoped_value.h — a variable set for a scope and put back on every exit.
//
// For state that must not outlive the operation that set it, also when that operation
// throws: the flag that holds mouse input off while a move lets events run, the clip of
// a redraw.
#pragma once

#include <utility>

namespace util {

template <typename T>
class ScopedValue {
public:
    ScopedValue(T& slot, T value) : FSlot(slot), FSaved(std::move(slot)) { FSlot = std::move(value); }
    ~ScopedValue() { FSlot = std::move(FSaved); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& FSlot;
    T FSaved;
};

}  // namespace util

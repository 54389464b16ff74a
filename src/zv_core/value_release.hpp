#pragma once
// Release of value handles on the calling thread.
#include <cstdint>
#include <memory>

namespace zelv {

class za_obj;

namespace internal {

// Fetches early, for writing, the line of the value v points at and the one its count lies in
// when the value and its count were made as one block (the count just before the value). A hint
// only: it reads nothing and may be given any pointer, null included (the address before it is
// worked out as a number, not by pointer arithmetic).
inline void touch_count_of(const void* v) noexcept {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(v);
    __builtin_prefetch(reinterpret_cast<const void*>(at - 16), 1);
    __builtin_prefetch(v, 1);
}

// Releases, in order, those of the handles [first, last) that hold plain data (see
// goes_without_effect, nested at most depth deep) and that alone hold their value and its
// payload, leaving them null, each with the values it alone held inside it, on this thread,
// before the next (not added to a release under way on the thread); and handles of plain leaves
// that others share, but only the first few of a value met again and again. Whether any handle
// was left.
bool release_plain_handles_here(std::shared_ptr<za_obj>* first, std::shared_ptr<za_obj>* last, int depth) noexcept;

}  // namespace internal
}  // namespace zelv

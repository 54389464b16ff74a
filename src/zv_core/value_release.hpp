#pragma once
// Release of value handles on the calling thread.
#include <memory>

namespace zelv {

class za_obj;

namespace internal {

// Releases, in order, those of the handles [first, last) that hold plain data (see
// goes_without_effect, nested at most depth deep) and that alone hold their value and its
// payload, leaving them null, each with the values it alone held inside it, on this thread,
// before the next (not added to a release under way on the thread). Whether any handle was left.
bool release_plain_handles_here(std::shared_ptr<za_obj>* first, std::shared_ptr<za_obj>* last, int depth) noexcept;

}  // namespace internal
}  // namespace zelv

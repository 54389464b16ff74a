#pragma once
// The builtin libraries opened when one of their entries is first called. Their index (every
// name, overload, internal function and help each registers) is registered at start in their
// place, each function by a stub that opens the library on its first call and goes on into the
// library's own entry.

#include <memory>

namespace zelv::internal {

class deferred_index;

// Registers the index; dropping the result withdraws it.
std::shared_ptr<deferred_index> register_deferred_index();

}  // namespace zelv::internal

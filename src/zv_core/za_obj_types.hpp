#pragma once
// Per type code: name, empty payload, adoption of a raw payload, copy-on-write copy, and the
// array or container interface of the payload. One row per code 0 to 38.
#include <memory>

namespace zelv {

class matrix_base;
class container_base;

namespace internal {

struct payload_ops {
    const char* name;
    // Null for codes without a payload class.
    std::shared_ptr<void> (*make_empty)();
    std::shared_ptr<void> (*adopt)(const void* payload);
    // A private copy in standard format; null result means "no copy can be made, keep the shared one".
    std::shared_ptr<void> (*copy)(const void* payload, bool deep);
    // Dense payloads only: true when the array is in standard format.
    bool (*is_standard)(const void* payload);
    matrix_base* (*as_array)(void* payload);
    container_base* (*as_container)(void* payload);
};

// Row of a code; codes outside 0 to 38 give the row of code 0.
const payload_ops& payload_ops_of(int code);

}  // namespace internal
}  // namespace zelv

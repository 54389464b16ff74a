#pragma once
// Failed allocation of a value buffer; the message names the requested size.

#include <cstdint>
#include <exception>
#include <new>
#include <string>

namespace zelv::internal {

class insufficient_memory : public std::bad_alloc {
public:
    explicit insufficient_memory(std::uint64_t bytes);
    const char* what() const noexcept override { return msg_.c_str(); }

private:
    std::string msg_;
};

// An element count or byte size beyond 64 bits; its message is the out-of-memory one, for the
// largest size that can be named.
class oversized_request : public std::bad_array_new_length {
public:
    oversized_request();
    const char* what() const noexcept override { return msg_.c_str(); }

private:
    std::string msg_;
};

// The text a user is shown for an exception: its own message, except where the standard
// library's text would only name a type or a routine: a failed allocation or a size beyond what
// a container holds gives the out-of-memory message, an access beyond the end of a container
// or text gives the internal out-of-range message.
std::string error_text(const std::exception& e);

// True when a block of this many bytes is larger than the machine's physical memory: a block
// whose every element is written at once cannot succeed (and would thrash or be killed on the way).
bool beyond_physical_memory(std::uint64_t bytes);

}  // namespace zelv::internal

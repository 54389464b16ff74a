#pragma once
// Failed allocation of a value buffer; the message names the requested size.

#include <cstdint>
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

}  // namespace zelv::internal

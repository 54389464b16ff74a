#pragma once
// The one place that talks to the system's dynamic loader.
#include <string>

namespace zelv::internal {

class dynamic_library {
public:
    // Immediate binding, local symbol scope. Null on failure; error() then tells why.
    static void* open(const std::string& path);
    static void* symbol(void* lib, const char* name);
    static void close(void* lib);
    static std::string error();
};

}  // namespace zelv::internal

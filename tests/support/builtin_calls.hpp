#pragma once
// Calls of registered builtins by name, for the suites that reach a library only through the
// registry its loading fills.
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace builtin_calls {

using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;

inline std::shared_ptr<za_obj> call(const char* name, std::vector<value> in) {
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
    zelv::lookup_builtin_function(name)(in, out);
    return out[0];
}

// The message of the exception a call raises, or "" when it raises none.
inline std::string failure(const char* name, std::vector<value> in, std::size_t outputs = 1) {
    std::vector<std::shared_ptr<za_obj>> out;
    for (std::size_t i = 0; i < outputs; ++i) out.push_back(std::make_shared<za_obj>());
    try {
        zelv::lookup_builtin_function(name)(in, out);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace builtin_calls

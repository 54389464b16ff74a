#pragma once
// A library's table of builtins, registered while the library is loaded and withdrawn, in
// reverse order, when it is unloaded.

#include <span>
#include <string>

#include <zelvara/zv_worker/builtin_registry.hpp>

namespace zelv {

// Registers the rows in its constructor and withdraws them, last row first, in its destructor.
// The rows must outlive the registrar; a namespace-scope table next to it does. The helps are
// translated in help_domain; a null domain registers them as written.
class builtin_table_registrar {
public:
    explicit builtin_table_registrar(std::span<const builtin_row> rows, const char* help_domain = "zelv_builtin");
    ~builtin_table_registrar();

    builtin_table_registrar(const builtin_table_registrar&) = delete;
    builtin_table_registrar& operator=(const builtin_table_registrar&) = delete;

private:
    std::span<const builtin_row> rows_;
};

}  // namespace zelv

#pragma once
// A library's table of builtins, registered while the library is loaded and withdrawn, in
// reverse order, when it is unloaded.

#include <span>
#include <string>

#include <zelvara/zv_worker/builtin_registry.hpp>

namespace zelv {

enum class builtin_scope { shared, internal };

// A shared function goes under its name and "builtin::" + name, an internal one under its name
// alone. The help (untranslated source text, in the "zelv_builtin" domain) goes under the name.
// A row without a function is a help topic; a row without help registers none.
struct builtin_row {
    const char* name;
    BuiltinFunction function;
    const char* help;
    builtin_scope scope = builtin_scope::shared;
};

// Registers the rows in its constructor and withdraws them, last row first, in its destructor.
// The rows must outlive the registrar; a namespace-scope table next to it does.
class builtin_table_registrar {
public:
    explicit builtin_table_registrar(std::span<const builtin_row> rows);
    ~builtin_table_registrar();

    builtin_table_registrar(const builtin_table_registrar&) = delete;
    builtin_table_registrar& operator=(const builtin_table_registrar&) = delete;

private:
    std::span<const builtin_row> rows_;
};

}  // namespace zelv

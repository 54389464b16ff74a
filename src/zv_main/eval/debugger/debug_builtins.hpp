#pragma once
// The debugger's builtins (debug, dbstop, dbstep ...) as rows for the interpreter's table.

#include <zelvara/zv_worker/builtin_registry.hpp>

#include <string>
#include <vector>

namespace zelv {

struct debug_builtin_row {
    const char* name;
    BuiltinFunction handler;
    // Lives for the whole process: the help registry keeps the pointer.
    const std::string* help;
};

const std::vector<debug_builtin_row>& debug_builtin_rows();

// Printed by the builtins whose arguments do not fit.
const std::string& debug_help();
const std::string& dbcond_help();
const std::string& dbstep_help();
const std::string& dblist_help();
const std::string& dbframe_help();

}  // namespace zelv

#pragma once
// One entry of a function body's symbol table: a name bound to a variable or to something callable.

#include <memory>
#include <string>
#include <vector>

namespace zelv {

class za_obj;

// Calling form of builtin functions: inputs, then outputs sized to the requested output count.
using BuiltinFunction = void (*)(std::vector<std::shared_ptr<const za_obj>>& inputs,
                                 std::vector<std::shared_ptr<za_obj>>& outputs);

enum symbolType : int {
    sym_variable = 0,
    sym_mfunction = 1,
    sym_mscript = 2,
    sym_builtin = 3,
    sym_plugin = 4,
    sym_subfunction = 5,
    sym_class = 6,
};

class symbol {
public:
    symbolType type = sym_variable;
    std::string name;
    std::shared_ptr<za_obj> value;
    bool is_global = false;
    bool is_persistent = false;
    // Declared ahead of its first assignment (value reset to void).
    bool is_declared = false;
    BuiltinFunction builtin = nullptr;
    // Path of the defining file (for a plug-in function its name).
    std::string file;
    bool is_mfile = false;
    bool is_zpfile = false;
    std::shared_ptr<std::string> zp_text;
    bool from_toolbox = false;
    // The main function of its file: left out when the file's local functions are listed.
    bool unlisted = false;

    // A variable gets a fresh value (an empty double matrix); the other kinds hold no value.
    symbol(const std::string& name, symbolType type);
    // A variable holding `value` (shared, may be null).
    symbol(const std::string& name, std::shared_ptr<za_obj> value);

    bool is_visible_variable() const;
    void set_property_like(const std::shared_ptr<symbol>& other);
    // Throws std::runtime_error for an encrypted script file whose text could not be read.
    void validate_zpfile() const;
    const std::string& type_str() const;
};

}  // namespace zelv

/*
 * Holds constant tables as function-local statics, so each one is built on the first call of its
 * accessor and every later call returns a reference to the same object. plugin_operator_id goes
 * through the id table's accessor, so it too can be the call that builds it.
 */
#include "eval/load_time_tables.hpp"

namespace zelv {

const std::map<std::string, int>& builtin_operator_ids() {
    static const std::map<std::string, int> table{
        {"unknown", 0},     {"binop_add", 1},     {"binop_sub", 2},  {"binop_mul", 3},
        {"rdivide", 4},     {"ldivide", 5},       {"mul", 6},        {"mrdivide", 7},
        {"mldivide", 8},    {"power", 9},         {"mpower", 10},    {"less_than", 11},
        {"greater_than", 12}, {"leq", 13},        {"geq", 14},       {"noteq", 15},
        {"eq", 16},         {"logic_and", 17},    {"logic_or", 18},  {"horzcat", 19},
        {"vertcat", 20},    {"uminus", 21},       {"uplus", 22},     {"logic_not", 23},
        {"transpose", 24},  {"ctranspose", 25},
    };
    return table;
}

int plugin_operator_id(const std::string& builtin_name) {
    const auto& table = builtin_operator_ids();
    auto it = table.find(builtin_name);
    // A missing name and "unknown" both give 0, so a caller cannot tell them apart by the id.
    return it == table.end() ? 0 : it->second;
}

const std::vector<std::string>& symbol_kind_names() {
    // The position is the symbol kind, so "symbol_bfunction" is kind 3; a new name belongs at the
    // end, or later kinds shift.
    static const std::vector<std::string> names{
        "symbol_variable", "symbol_mfunction",        "symbol_script",
        "symbol_bfunction", "symbol_plugin_bfunction", "symbol_subfunction",
    };
    return names;
}

const std::set<std::string>& required_plugins() {
    static const std::set<std::string> names{"Quorvane", "zvqmflow"};
    return names;
}

}  // namespace zelv

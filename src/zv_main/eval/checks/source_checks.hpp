#pragma once
// Checks of a source text that run nothing: whether it parses, which of its names are variables,
// and which message identifiers it uses.

#include <zelvara/zv_main/query_records.hpp>

#include <memory>
#include <string>
#include <vector>

namespace zelv {

class ast;
class pcdata;

// Assigned names, names that resolve to nothing in `frame`, and the parameters of function
// definitions, in order of first appearance.
std::vector<std::string> collect_variable_names(pcdata& frame, const std::shared_ptr<ast>& root);

// The message("id", ...) calls whose identifier is a literal, by identifier.
message_table collect_message_calls(const std::shared_ptr<ast>& root);

struct source_check {
    std::string result;
    std::shared_ptr<pcdata> body;
    std::shared_ptr<ast> root;
    bool collect = false;
    bool declare_names = false;
};

// Parses the whole text in the check's own body; 0 when the result is "OK", else 1 with the
// error report as the result.
int run_source_check(source_check& check, const char* text, const std::string& file_name);

}  // namespace zelv

#pragma once
// Argument records of the interpreter's query keys that other libraries call.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zelv {

// "variable_rename"
struct variable_rename_record {
    const char* old_name;
    const char* new_name;
};

// "get_cond_var": the event "interrupt" (or "INTERRUPT") also registers the name for the
// interrupt event; null or any other text registers it for none.
struct cond_var_record {
    const char* name;
    const char* event;
};

// "evalin_internal": scope "base", "caller" or anything else for the current workspace; the
// result is a new heap value the caller frees (null when the evaluation gave none).
struct evalin_record {
    const char* scope;
    const char* text;
    class za_obj** result;
};

// "evalin_internal_mo": as above with the wanted result count.
struct evalin_mo_record {
    const char* scope;
    const int* count;
    const char* text;
    class za_obj** result;
};

// "evalc_internal": the text, and the workspace (1 current, 2 base, 3 caller; null: 1).
struct evalc_record {
    const char* text;
    const std::int32_t* scope;
};

// "evalc_internal_mo": as above with the wanted result count (null: 0).
struct evalc_mo_record {
    const char* text;
    const std::int32_t* count;
    const std::int32_t* scope;
};

// Answer of "evalc_internal" and "evalc_internal_mo": the result value (type 0 after a failure)
// and what the text wrote to the output, warning and error streams, the failure's message at
// the end of the errors. All four are new heap objects; "evalc_internal_destroy" frees them.
struct evalc_answer {
    class za_obj* value;
    std::string* output;
    std::string* warnings;
    std::string* errors;
};

// One identifier of the `message` calls that "check_message" finds: whether its first call passes
// more than the identifier, and "file:line" of every call.
struct message_use {
    std::string id;
    std::int32_t has_arguments = 0;
    std::vector<std::string> locations;
};
using message_table = std::map<std::string, message_use>;

// "check_message": the file name the locations name, and the source text.
struct check_message_record {
    const char* file;
    const char* text;
};
// Answer of "check_message", both pointers given by the caller: the table is replaced when the
// text parses and left as it was otherwise; the status is "OK" or the error report.
struct check_message_answer {
    message_table* table;
    std::string* status;
};

}  // namespace zelv

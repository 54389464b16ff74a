#pragma once
// Argument records of the interpreter's query keys that other libraries call.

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

}  // namespace zelv

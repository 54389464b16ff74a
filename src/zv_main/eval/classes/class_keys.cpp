// Kernel queries about classes: metadata by name or id, redefinition and invalidation, and
// property get methods run on behalf of the value model (object display).

#include "eval/classes/class_support.hpp"
#include "eval/workspace.hpp"
#include "parse/language_scanner.hpp"

#include <zelvara/zv_core/object_member.hpp>
#include <zelvara/zv_main/class_keys.hpp>
#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <iostream>

namespace zelv {

namespace {

// The class file the name stands for in the current body, or null.
std::shared_ptr<symbol> class_file_symbol(pcdata& frame, const char* name) {
    // A record without a name thus ends as "no class", so the handlers below test only the
    // returned symbol.
    if (!name) return nullptr;
    auto sym = internal::lookup_symbol(frame, name, 255, false, true);
    return sym && sym->type == sym_class ? sym : nullptr;
}

pcdata* body_or_null() { return current_pcdata(true); }

// The handler returns true even when no class is found; the caller learns the outcome from
// `*rec->meta`, null for none. A registered class that is still valid is handed back without a
// look at its class file.
bool key_get_class_meta(void* in, void*& /*out*/) {
    auto* rec = static_cast<update_class_meta_record*>(in);
    if (!rec || !rec->meta) return true;
    if (auto meta = rec->fullname ? class_meta_registry().find(rec->fullname) : nullptr; meta && meta->is_valid()) {
        *rec->meta = meta;
        return true;
    }
    // Cleared before the lookup, so that the early return below leaves null and not whatever the
    // caller had in the record.
    rec->meta->reset();
    pcdata* frame = body_or_null();
    auto sym = frame ? class_file_symbol(*frame, rec->fullname) : nullptr;
    if (!sym) return true;
    // class_meta_of_file takes a scanner, and this query has no source text of its own, so one
    // over a single newline is passed.
    yy::scanner s("\n", &std::cout);
    *rec->meta = class_meta_of_file(s, *frame, sym, nullptr);
    return true;
}

// Goes to the class file even when the registry holds a valid class. With no current body or no
// class file of that name, `*rec->meta` keeps its earlier value, where key_get_class_meta would
// null it.
bool key_update_class_meta(void* in, void*& /*out*/) {
    auto* rec = static_cast<update_class_meta_record*>(in);
    if (!rec || !rec->meta) return true;
    pcdata* frame = body_or_null();
    auto sym = frame ? class_file_symbol(*frame, rec->fullname) : nullptr;
    if (!sym) return true;
    yy::scanner s("\n", &std::cout);
    auto meta = class_meta_of_file(s, *frame, sym, nullptr);
    // Thrown before the assignment, so a failed definition leaves the record's previous class in
    // place.
    if (!meta) throw control_request{control_request::system_stop};
    *rec->meta = meta;
    return true;
}

// Asks the registry alone: no class file is tried for an id. A null id pointer sets the result to
// null.
bool key_get_class_meta_by_id(void* in, void*& /*out*/) {
    auto* rec = static_cast<class_meta_id_record*>(in);
    if (rec && rec->meta) *rec->meta = rec->id ? class_meta_registry().find_by_id(*rec->id) : nullptr;
    return true;
}

// Here `in` is the class name itself, not a record, and null stands for every class.
bool key_invalidate_class(void* in, void*& /*out*/) {
    if (in) class_meta_registry().invalidate(static_cast<const char*>(in));
    else class_meta_registry().invalidate_all();
    return true;
}

// The getter runs on a copy of the value, since run_property_getter needs a shared pointer. Its
// failure arrives as an error value in `*rec->result`; an incomplete record leaves the result
// untouched.
bool key_call_prop_getter_za_obj(void* in, void*& /*out*/) {
    auto* rec = static_cast<call_prop_getter_record*>(in);
    if (!rec || !rec->value || !rec->getter || !rec->result) return true;
    *rec->result = run_property_getter(std::make_shared<za_obj>(*rec->value), *rec->getter);
    return true;
}

// Initialising this constant runs the lambda during static initialisation; its value is never
// read. The strings are the keys the handlers are registered under.
const bool registered = [] {
    register_export_function("get_class_meta", key_get_class_meta);
    register_export_function("update_class_meta", key_update_class_meta);
    register_export_function("get_class_meta_by_id", key_get_class_meta_by_id);
    register_export_function("invalidate_class", key_invalidate_class);
    register_export_function("call_prop_getter_za_obj", key_call_prop_getter_za_obj);
    return true;
}();

}  // namespace

}  // namespace zelv

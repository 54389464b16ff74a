// Variable lists and the variables of the interpreter's current workspace.
#include "handle_access.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_main/query_records.hpp>

#include <cstdlib>

using namespace zelv;
using namespace zelv::zvx;

namespace {

// The type and the presence of a payload are both tested before the payload is reached; callers
// take null as "not a readable list".
const VariableList* list_of(const zxArray* a)
{
    const za_obj* v = obj(a);
    return v->type() == ZA_VARIABLE_LIST && v->has_payload() ? &v->payload<VariableList>() : nullptr;
}

// Serves the const and the plain reader through Out. Returns -1 without a list, 0 for max below 1,
// otherwise the number of handles written: a list of 5 with max 2 gives 2. The handles still
// belong to the list.
template <class Out> std::int64_t read_list(const zxArray* a, Out* out, std::int64_t max)
{
    const VariableList* l = list_of(a);
    if (!l) return -1;
    if (max < 1) return 0;
    const auto n = std::min<std::int64_t>(max, static_cast<std::int64_t>(l->data().size()));
    for (std::int64_t k = 0; k < n; ++k) out[k] = handle(l->data()[static_cast<std::size_t>(k)].get());
    return n;
}

bool has_variable(const char* name) { return get_variable_ws(name) != nullptr; }

// The texts behind the last zxGetVariableNames.
std::vector<std::string>& listed_names()
{
    static std::vector<std::string> names;
    return names;
}

}  // namespace

extern "C" {

bool zxIsVariableList(const zxArray* a) { return code_of(a) == ZA_VARIABLE_LIST; }

std::int64_t zxGetVariableListLength(const zxArray* a)
{
    const VariableList* l = list_of(a);
    return l ? static_cast<std::int64_t>(l->data().size()) : -1;
}

std::int64_t zxReadVariableList(const zxArray* a, zxArray** out, std::int64_t max) { return read_list(a, out, max); }

std::int64_t zxReadVariableListConst(const zxArray* a, const zxArray** out, std::int64_t max)
{
    return read_list(a, out, max);
}

zxArray* zxGetVariableListElement(const zxArray* a, std::int64_t i)
{
    // A value that is not a list acts as a list of one: index 0 gives the value itself, other
    // indices null.
    if (code_of(a) != ZA_VARIABLE_LIST) return i == 0 ? const_cast<zxArray*>(a) : nullptr;
    const VariableList* l = list_of(a);
    if (!l || i < 0 || i >= static_cast<std::int64_t>(l->data().size())) return nullptr;
    return handle(l->data()[static_cast<std::size_t>(i)].get());
}

int zxAddVariable(const char* name, zxArray* v, int mode)
{
    // Mode 1 registers without looking; with other modes an existing variable is kept and 0
    // returned.
    if (mode != 1 && has_variable(name)) return 0;
    register_variable_record rec{name, obj(v)};
    global::F2KQuery_fwd("register_variable", &rec);
    return 1;
}

int zxRenameVariable(const char* oldName, const char* newName, int mode)
{
    const std::string from(oldName);
    const std::string to(newName);
    // Equal names succeed before existence is tested, so renaming a missing variable to itself
    // also returns 1.
    if (from == to) return 1;
    if (!has_variable(oldName)) return 0;
    if (mode != 1 && has_variable(newName)) return 0;
    variable_rename_record rec{oldName, newName};
    global::F2KQuery_fwd("variable_rename", &rec);
    return 1;
}

void zxRemoveVariable(const char* name)
{
    if (has_variable(name)) global::F2KQuery_fwd("clear_variable", const_cast<char*>(name));
}

void zxGetVariableNames(const char*** names, int* count)
{
    std::vector<std::string>& held = listed_names();
    // Replacing the held texts invalidates the name pointers given out by the call before.
    held = get_all_variable_names_ws();
    // The extra slot holds the closing null and keeps the size above zero when there are no
    // variables.
    auto** out = static_cast<const char**>(std::malloc(sizeof(const char*) * (held.size() + 1)));
    if (!out) throw std::bad_alloc();
    // The entries point into the held strings, so held must not change while the caller uses them.
    for (std::size_t k = 0; k < held.size(); ++k) out[k] = held[k].c_str();
    out[held.size()] = nullptr;
    *names = out;
    *count = static_cast<int>(held.size());
}

// Releases just the pointer array from zxGetVariableNames; the texts stay with listed_names.
void zxFreeVariableNames(const char** names) { std::free(const_cast<char**>(names)); }

}  // extern "C"

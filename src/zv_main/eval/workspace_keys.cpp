// Query keys that read and change the variables of the current workspace, and the identifier
// check behind every test for a valid variable name.
#include "eval/workspace_keys.hpp"

#include "eval/key_answer.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/query_records.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_core/workspace_lock.hpp>

#include <cstdint>

namespace zelv {

namespace {

// The current body's table with its function bindings brought up to date.
symbol_table& current_table() {
    // Passing true makes the keys act on the frame selected in the debugger while it is stopped. A
    // body without a table gets an empty one, so the returned reference always has an object
    // behind it.
    pcdata* body = current_pcdata(true);
    if (!body->symbols) body->symbols = std::make_shared<symbol_table>();
    if (!body->is_valid()) body->update_func_syms();
    return *body->symbols;
}

// Decodes one UTF-8 character at s[i]; 0 for an invalid or incomplete sequence.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    // Plain char may be signed, and bytes from 0x80 up would then be negative and fail the range
    // tests below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int extra;
    char32_t cp;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        // extra is the number of continuation bytes. Lead bytes 0xC0 and 0xC1 could only start
        // overlong forms, and 0x80 to 0xBF are continuation bytes, so both groups end in the last
        // branch.
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    // i + extra is the index of the last byte needed: a three-byte character at 0 requires a size
    // of at least 3.
    if (i + extra >= s.size()) return 0;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits. For E4 B8 AD, cp goes from 0x4 to 0x138 and then
        // to 0x4E2D.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond the Unicode range.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    // For multi-byte sequences the index moves only on success, so a caller must stop at 0 or it
    // would loop on the same byte. A NUL character also returns 0 and therefore counts as invalid.
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Full-width punctuation that ends a statement in Chinese input, never part of a name.
bool is_fullwidth_punctuation(char32_t cp) {
    switch (cp) {
        case 0x3002: case 0xFF1B: case 0xFF0C: case 0xFF1A: case 0xFF08: case 0xFF09: case 0xFF1D:
            return true;
        default:
            return false;
    }
}

// A name a key can look up: present and valid UTF-8.
bool usable_name(const char* name) {
    if (!name) return false;
    const std::string_view text(name);
    // Only the encoding is checked, so "1a" passes here although is_variable_name refuses it.
    for (std::size_t i = 0; i < text.size();)
        if (next_code_point(text, i) == 0) return false;
    return true;
}

bool answer_byte(unsigned char value, void*& out) {
    // One byte per thread: the answer holds until the same thread asks for its next byte.
    thread_local unsigned char stored;
    return answer(value, stored, out);
}

eval_string_fn eval_string_hook = nullptr;

std::int32_t scope_of(const char* name) {
    const std::string scope(name);
    if (scope == "base") return scope_base;
    if (scope == "caller") return scope_caller;
    // Any other text, a differently cased "Base" included, means the current body.
    return scope_current;
}

// The first value (count 0), or the one value, or all values as a variable list; null after a
// failure. Control texts thrown by the evaluation pass to the caller.
std::shared_ptr<za_obj> evaluate_in(const char* scope, const char* text, int count, bool as_list) {
    if (!eval_string_hook) return nullptr;
    std::vector<std::shared_ptr<za_obj>> values;
    try {
        values = eval_string_hook(text, count, scope_of(scope), true, true);
    } catch (const std::exception&) {
        return nullptr;
    }
    // A single value is returned bare even when a list was asked for; three values become one list
    // object. With no values the result is null for a plain request but an empty list for a list
    // request.
    if (!as_list || values.size() == 1) return values.empty() ? nullptr : values.front();
    return std::make_shared<za_obj>(ZA_VARIABLE_LIST, new VariableList(std::move(values)));
}

bool answer_evaluation(const std::shared_ptr<za_obj>& value, za_obj** result, void*& out) {
    // The flag is 1 for failure and 0 for success. An error value is flagged and still copied out,
    // so the caller can read it. The copy is a new object that the caller owns; result may be null
    // when only the flag is wanted.
    const bool failed = !value || value->type() == ZA_ERROR;
    if (result) *result = value ? new za_obj(*value) : nullptr;
    thread_local std::int32_t stored = 0;
    const std::int32_t flag = failed ? 1 : 0;
    return answer(flag, stored, out);
}

bool key_evalin_internal(void* in, void*& out) {
    auto* record = static_cast<evalin_record*>(in);
    // A bad record still gets an answer: the flag is 1 and the result, if there is one, is set to
    // null.
    if (!record || !record->scope || !record->text) return answer_evaluation(nullptr, record ? record->result : nullptr, out);
    // The hold lives until the return expression is complete, so evaluation and copying both
    // happen under it. If it cannot be obtained, the query answers as a failed evaluation.
    workspace_hold hold;
    if (!hold) return answer_evaluation(nullptr, record->result, out);
    return answer_evaluation(evaluate_in(record->scope, record->text, 0, false), record->result, out);
}

bool key_evalin_internal_mo(void* in, void*& out) {
    auto* record = static_cast<evalin_mo_record*>(in);
    // The count comes by pointer, so a null one is refused like a missing text before it is read
    // below.
    if (!record || !record->scope || !record->text || !record->count)
        return answer_evaluation(nullptr, record ? record->result : nullptr, out);
    workspace_hold hold;
    if (!hold) return answer_evaluation(nullptr, record->result, out);
    return answer_evaluation(evaluate_in(record->scope, record->text, *record->count, true), record->result, out);
}

// The workspace takes the value; a refused one is freed.
bool key_register_variable(void* in, void*&) {
    auto* record = static_cast<register_variable_record*>(in);
    if (!record) return false;
    // Ownership is taken before the first check of the name, so each early return below releases
    // the value.
    std::shared_ptr<za_obj> value(record->value);
    if (!usable_name(record->name)) return false;
    workspace_hold hold;
    if (!hold) return false;
    const std::string name(record->name);
    // A new symbol replaces the table entry instead of changing the old one, so other owners of
    // the old symbol keep its value.
    current_table()[name] = std::make_shared<symbol>(name, std::move(value));
    return true;
}

// The value is borrowed from the workspace: valid while the caller holds the workspace lock.
bool key_variable_detail(void* in, void*& out) {
    // Cleared first, so no failure path leaves an earlier pointer in out.
    out = nullptr;
    if (!usable_name(static_cast<const char*>(in))) return false;
    workspace_hold hold;
    if (!hold) return false;
    const std::string name(static_cast<const char*>(in));
    auto& table = current_table();
    auto it = table.find(name);
    // A missing name, a symbol of another type and a variable without a value all give the same
    // answer: null and false.
    if (it != table.end() && it->second && it->second->type == sym_variable && it->second->value)
        out = it->second->value.get();
    return out != nullptr;
}

// Each thread reads its own answer, so one thread's listing is never rewritten under another.
bool key_variable_brief(void* in, void*& out) {
    thread_local std::string answer;
    // The answer is set before any check, so the early returns also hand out a valid string.
    answer = "\n";
    out = &answer;
    if (in && !usable_name(static_cast<const char*>(in))) return false;
    workspace_hold hold;
    // Unserved, a listing is empty and a name is missing.
    if (!hold) return !in;
    std::string text;
    bool found = true;
    auto& table = current_table();
    const auto brief = [](const symbol& s) { return s.value ? s.value->brief_type_str() : std::string("EMPTY"); };
    if (in) {
        const std::string name(static_cast<const char*>(in));
        auto it = table.find(name);
        if (it == table.end() || !it->second) {
            // A missing name is reported on the error stream only and the answer is a bare
            // newline, while a symbol that is not a variable is described in the answer itself.
            write_to_cerr("NO VARIABLE WITH NAME AS [" + name + "]");
            found = false;
        } else if (it->second->type != sym_variable) {
            text += "[" + name + "] NOT VARIABLE";
            found = false;
        } else {
            text += "\nNAME:" + name + "\nBRIEF:" + brief(*it->second);
        }
    } else {
        // Only the full listing tests visibility; a query by name can describe a variable that the
        // listing leaves out.
        for (const auto& [name, s] : table)
            if (s && s->is_visible_variable()) text += "\nNAME:" + name + "\nBRIEF:" + brief(*s);
    }
    text += "\n";
    answer = std::move(text);
    out = &answer;
    return found;
}

bool key_variable_rename(void* in, void*&) {
    auto* record = static_cast<variable_rename_record*>(in);
    if (!record || !usable_name(record->old_name) || !usable_name(record->new_name)) return false;
    workspace_hold hold;
    if (!hold) return false;
    const std::string old_name(record->old_name);
    const std::string new_name(record->new_name);
    auto& table = current_table();
    auto it = table.find(old_name);
    if (it == table.end() || !it->second || it->second->type != sym_variable) return false;
    // The symbol is moved out before the erase destroys its entry. This order also makes renaming
    // to the same name work, since the entry is removed and then inserted again.
    std::shared_ptr<symbol> s = std::move(it->second);
    table.erase(it);
    // The symbol carries its own name, which must follow the table key.
    s->name = new_name;
    // A symbol already stored under the new name is replaced without a message.
    table[new_name] = std::move(s);
    return true;
}

bool key_is_varname(void* in, void*& out) {
    // Null is treated as empty text, which is no valid name, so the answer is 0.
    return answer_byte(is_variable_name(in ? static_cast<const char*>(in) : "") ? 1 : 0, out);
}

// The keys exist from static initialisation on, but the evaluator arrives through set_eval_string.
// Until then both evaluation keys answer with the failure flag.
const bool registered = [] {
    register_export_function("evalin_internal", key_evalin_internal);
    register_export_function("evalin_internal_mo", key_evalin_internal_mo);
    register_export_function("register_variable", key_register_variable);
    register_export_function("variable_detail", key_variable_detail);
    register_export_function("variable_brief", key_variable_brief);
    register_export_function("variable_rename", key_variable_rename);
    register_export_function("is_varname", key_is_varname);
    return true;
}();

}  // namespace

// Passing null removes the evaluator again.
void set_eval_string(eval_string_fn fn) { eval_string_hook = fn; }

eval_string_fn get_eval_string() { return eval_string_hook; }

bool is_variable_name(std::string_view text) {
    if (text.empty()) return false;
    std::size_t i = 0;
    bool first = true;
    while (i < text.size()) {
        const char32_t cp = next_code_point(text, i);
        if (cp == 0) return false;
        const bool letter = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || cp == '_';
        const bool digit = cp >= '0' && cp <= '9';
        // Any character from 0x80 up counts as a letter unless it is listed as full-width
        // punctuation, so a name may be written in Chinese and may start with such a character.
        const bool wide = cp >= 0x80 && !is_fullwidth_punctuation(cp);
        // Digits are refused only in first place: "x1" is accepted, "1x" fails at its first
        // character, and "_" alone is a valid name.
        if (!(letter || wide || (!first && digit))) return false;
        first = false;
    }
    return true;
}

}  // namespace zelv

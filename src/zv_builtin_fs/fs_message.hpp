#pragma once
// Translated messages of the file library (text domain "zelv_builtin"; argument counts
// "zelv_core") and the argument-count and output-slot checks its builtins share.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <libintl.h>

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::fs {

inline const char* tr(const char* id) { return dgettext("zelv_builtin", id); }
inline const char* tr_core(const char* id) { return dgettext("zelv_core", id); }

[[noreturn]] inline void arg_error(const char* id) { throw std::invalid_argument(tr(id)); }
[[noreturn]] inline void core_arg_error(const char* id) { throw std::invalid_argument(tr_core(id)); }

using inputs_t = std::vector<std::shared_ptr<const za_obj>>;
using outputs_t = std::vector<std::shared_ptr<za_obj>>;

inline void check_inputs(const inputs_t& in, std::size_t min, std::size_t max) {
    if (in.size() < min) core_arg_error("输入参数过少。");
    if (in.size() > max) core_arg_error("输入参数过多。");
}

inline void check_outputs(const outputs_t& out, std::size_t max) {
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > max) core_arg_error("输出参数过多。");
}

// The slot the interpreter offers when no result is requested: a void value with bit 0 set.
inline bool is_no_result(const std::shared_ptr<za_obj>& slot) {
    return slot && slot->type() == ZA_VOID && slot->has_payload() && (slot->payload<za_void_flag>() & 1);
}

// Builtins that return nothing: exactly one slot, and that slot the no-result placeholder.
inline void check_no_result(const outputs_t& out) {
    check_outputs(out, 1);
    if (!is_no_result(out[0])) arg_error("输出参数过多。");
}

// A char row read as a NUL-terminated text; an empty text gives a 0x0 char array.
inline std::shared_ptr<za_obj> char_value(const std::string& text) {
    return std::make_shared<za_obj>(text.c_str(), ZA_CHAR);
}

// A char row of every byte of the text, NUL bytes included; an empty text gives a 0x0 char array.
inline std::shared_ptr<za_obj> char_bytes(const std::string& text) {
    if (text.empty()) return char_value(text);
    return std::make_shared<za_obj>(text.data(), 1L, static_cast<long>(text.size()));
}

// A text argument: a string scalar, or a char array that is empty or one row of two dimensions.
bool is_text_arg(const za_obj& value);

// Whether name is one of the language's reserved words.
bool is_keyword(std::string_view name);

}  // namespace zelv::fs

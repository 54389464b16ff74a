#pragma once
// Argument checks shared by the builtins of the evaluator.

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <libintl.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelv::builtin_args {

using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

// A string scalar, or a char array that is empty or one row of two dimensions.
inline bool is_text(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() != ZA_CHAR) return false;
    const auto& m = v.payload<matrix<char>>();
    return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
}

inline std::string text_of(const za_obj& v) {
    if (v.type() == ZA_CHAR && v.payload<matrix<char>>().is_empty()) return {};
    return v.as_string();
}

// The one slot of a statement call: a void value with bit 0 of its flag set.
inline bool is_statement_call(const outputs& out) {
    return out.size() == 1 && out[0] && out[0]->type() == ZA_VOID && out[0]->has_payload() &&
           (out[0]->payload<za_void_flag>() & 1);
}

// The number of results wanted: 0 for a statement call, else one per slot.
inline int effective_nargout(const outputs& out) { return is_statement_call(out) ? 0 : static_cast<int>(out.size()); }

inline const char* core_text(const char* msgid) { return dgettext("zelv_core", msgid); }

inline void check_counts(const inputs& in, const outputs& out, std::size_t min_in, std::size_t max_in,
                         std::size_t max_out) {
    if (in.size() < min_in) throw std::invalid_argument(core_text("输入参数过少。"));
    if (in.size() > max_in) throw std::invalid_argument(core_text("输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(core_text("输出参数过少。"));
    if (out.size() > max_out) throw std::invalid_argument(core_text("输出参数过多。"));
}

inline std::shared_ptr<za_obj> char_row(const std::string& text) {
    return std::make_shared<za_obj>(text.c_str(), ZA_CHAR);
}

}  // namespace zelv::builtin_args

// strfind: the one-based character positions of every occurrence of a pattern, overlapping
// occurrences included.
#include <cstring>
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/literal_search.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_search.hpp"
#include "text_views.hpp"

namespace zelv::internal {

namespace {

// Used twice: to check the pattern, and to decide whether the result may be a plain double array
// instead of a cell.
bool is_char_vector_or_string_scalar(const za_obj& v) {
    return v.is_char_vector() || (v.type() == ZA_STRING && v.payload<matrix<std::string>>().size() == 1);
}

// The test relies on the numeric order of the type codes from ZA_INT8 up to last_code. Renumbering
// the codes would change which empty arrays are accepted.
bool is_empty_array(const za_obj& v, int last_code) {
    return v.type() >= ZA_INT8 && v.type() <= last_code && is_empty(v);
}

std::shared_ptr<za_obj> empty_double() { return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0)); }

std::shared_ptr<za_obj> find_text_positions(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return empty_double();
    // Matches may overlap: "aa" in "aaa" starts at bytes 0 and 1, giving positions 1 and 2.
    const std::vector<std::size_t> starts = find_all_literal(text, pattern, true);
    if (starts.empty()) return empty_double();
    auto* m = new matrix<double>(1, static_cast<long>(starts.size()));
    auto result = std::make_shared<za_obj>(ZA_DOUBLE, m);
    utf8_positions positions(text);
    double* p = m->data();
    // The starts are byte offsets and must be turned into character positions. In "中a" the "a"
    // starts at byte 3, since the first character takes three bytes in UTF-8; its character index
    // is 1 and the result is 2.
    for (std::size_t k = 0; k < starts.size(); ++k) p[k] = static_cast<double>(positions.char_of(starts[k]) + 1);
    return result;
}

}  // namespace

void builtin_strfind(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 2, 4);
    if (in.size() == 3) msg::arg_error("参数的数目不正确，参数名称后必须跟相应的值。");
    // The size test comes first, so in[2] and in[3] are read only when they exist.
    const bool force_cell = in.size() == 4 && read_exact_flag(*in[2], *in[3], "ForceCellOutput",
                                                               "输入参数名称必须为文本标量'ForceCellOutput'。",
                                                               "'ForceCellOutput' 的值必须为逻辑标量。");
    // This runs before the text type check, which would judge an empty numeric array as a
    // non-text. The answer is a bare 0x0 double, whatever force_cell says.
    if (is_empty_array(*in[0], ZA_LOGICAL)) {
        out[0] = empty_double();
        return;
    }
    if (!isCharArrayOrStringArrayOrCharCellArray(in[0]))
        msg::arg_error("第一个参数必须为字符向量、字符串数组或字符向量元胞数组。");
    // An empty pattern array likewise ends the call with one 0x0 double, even when the first
    // argument is a cell.
    if (is_empty_array(*in[1], ZA_COMPLEX_SINGLE)) {
        out[0] = empty_double();
        return;
    }
    if (!is_char_vector_or_string_scalar(*in[1])) msg::arg_error("第二个参数必须为字符向量或字符串数组标量。");
    const text_views texts = read_texts(in[0], "第一个参数不能转化为字符串数组。");
    const text_views pattern = read_texts(in[1], "第二个参数必须为文本标量。");
    if (!force_cell && is_char_vector_or_string_scalar(*in[0])) {
        out[0] = find_text_positions(texts[0], pattern[0]);
        return;
    }
    auto* cell = new cell_array(getTextDimVec(in[0]));
    auto result = std::make_shared<za_obj>(ZA_CELL, cell);
    // Slot k belongs to text k; a text without a match gets a 0x0 double, so no slot is left
    // unset.
    for (std::size_t k = 0; k < texts.size(); ++k)
        cell->data()[static_cast<long>(k)] = find_text_positions(texts[k], pattern[0]);
    // The output is assigned last, so an exception during the search leaves out[0] as it was.
    out[0] = std::move(result);
}

}  // namespace zelv::internal

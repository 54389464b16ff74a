// What the splitting, trimming, case and padding builtins share: call checks, the scalar text
// reader and the result builder.
#include <cstring>
#include <type_traits>

#include <zelvara/zv_builtin_base/literal_search.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_split.hpp"

namespace zelv::internal {

// Tests the input count before the output count, so a call wrong in both is reported for its
// inputs. An empty output list is refused as well, which lets a builtin write out[0] after this
// check.
void check_call(const split_inputs& in, const split_outputs& out, std::size_t max_in, std::size_t max_out,
                std::size_t min_in) {
    if (in.size() < min_in) msg::core_arg_error("输入参数过少。");
    if (in.size() > max_in) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > max_out) msg::core_arg_error("输出参数过多。");
}

// Compares the length announced by the first byte with the size of the whole text. A three-byte
// UTF-8 character gives 3 against 3 and passes, while "ab" gives 1 against 2 and fails.
bool is_one_character(std::string_view text) {
    return !text.empty() && byteCount(text[0]) == static_cast<int>(text.size());
}

// The equal sizes turn a prefix test into a whole-word test; without them "leftmost" would match
// "left".
bool same_word(std::string_view text, std::string_view word) {
    return text.size() == word.size() && starts_with_literal(text, word, letter_case::ignore);
}

// The view returned points into value or into a copy kept by holder, so both must outlive it. A
// char vector or a string array of exactly one element is accepted.
std::string_view scalar_text(const std::shared_ptr<const za_obj>& value, std::optional<text_views>& holder,
                             const char* message) {
    const za_obj& v = *value;
    if (v.type() == ZA_CHAR) {
        // An empty char array is answered before the vector test, whatever its extents, and holder
        // is then left as it was.
        if (v.payload<matrix<char>>().size() == 0) return {};
        if (!v.is_char_vector()) msg::arg_error(message);
    } else if (v.type() != ZA_STRING || v.payload<matrix<std::string>>().size() != 1) {
        msg::arg_error(message);
    }
    holder.emplace(value);
    return (*holder)[0];
}

namespace {

template <class Text, class Alloc>
std::shared_ptr<za_obj> build(std::vector<Text, Alloc>& texts, int type, const std::vector<long>& dims) {
    // The string and cell forms take their shape from dims, whose element count must equal n. The
    // char form ignores dims and takes its shape from the texts.
    const long n = static_cast<long>(texts.size());
    if (type == ZA_STRING) {
        auto* m = new matrix<std::string>(dims);
        auto result = std::make_shared<za_obj>(ZA_STRING, m);
        if (m->size() != n) msg::arg_error("请检查 strVec 长度与 dimVec 是否匹配。");
        for (long k = 0; k < n; ++k) {
            // Owned strings are moved out, so the caller's list must not be read for its texts
            // afterwards; views are copied into new strings.
            if constexpr (std::is_same_v<Text, std::string>)
                (*m)[k] = std::move(texts[static_cast<std::size_t>(k)]);
            else
                (*m)[k] = std::string(texts[static_cast<std::size_t>(k)]);
        }
        return result;
    }
    if (type == ZA_CELL) {
        // Every slot is written before the cell is handed out.
        auto rows = cell_array::elements_type::for_overwrite(dims);
        if (rows.size() != n) msg::arg_error("请检查 strVec 长度与 dimVec 是否匹配。");
        for (long k = 0; k < n; ++k) rows[k] = make_char_row(texts[static_cast<std::size_t>(k)]);
        auto* c = new cell_array();
        auto result = std::make_shared<za_obj>(ZA_CELL, c);
        c->data() = std::move(rows);
        return result;
    }
    if (type != ZA_CHAR) msg::arg_error("不支持的数据类型。");
    if (n == 1) return make_char_row(texts[0]);
    // Testing n first keeps texts[0] from being read on an empty list.
    if (n == 0 || texts[0].empty()) return make_char_row({});
    const std::size_t width = texts[0].size();
    // Widths are counted in bytes: "ab" and "cd" make a 2x2 matrix, "ab" and "abc" raise the
    // error.
    for (const auto& t : texts)
        if (t.size() != width) msg::arg_error("字符数组的列数必须相同。");
    auto* m = new matrix<char>(n, static_cast<long>(width));
    auto result = std::make_shared<za_obj>(ZA_CHAR, m);
    for (long r = 0; r < n; ++r)
        for (std::size_t c = 0; c < width; ++c) (*m)(r, static_cast<long>(c)) = texts[static_cast<std::size_t>(r)][c];
    return result;
}

}  // namespace

std::shared_ptr<za_obj> text_result(std::vector<std::string>& texts, int type, const std::vector<long>& dims) {
    return build(texts, type, dims);
}

std::shared_ptr<za_obj> text_result(std::vector<std::string_view>& texts, int type, const std::vector<long>& dims) {
    return build(texts, type, dims);
}

std::shared_ptr<za_obj> text_result(view_list& texts, int type, const std::vector<long>& dims) {
    return build(texts, type, dims);
}

}  // namespace zelv::internal

/*
 * Converts text between its runtime holders (char matrix, string matrix, cell array of char rows)
 * and C++ strings, vectors and views. The readers pick out the payload matrix for the value's type
 * and walk it in iterator order; the writers reset or create a target, size it, then fill it.
 * Unsupported types and shapes go to msg::arg_error, and the statements after such a call rely on
 * it not returning. The view form borrows its characters, while the other conversions copy or move
 * them.
 */
#include <zelvara/zv_builtin_base/text.hpp>

#include <cstring>
#include <string_view>

#include <zelvara/zv_builtin_base/parser_flags.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "args/payload_access.hpp"
#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

namespace {

// Row r of the first page of a char array.
std::string char_row(const matrix<char>& m, long r) {
    std::string s(static_cast<size_t>(m.cols()), '\0');
    for (long c = 0; c < m.cols(); ++c) s[static_cast<size_t>(c)] = m(r, c);
    return s;
}

// Callers that fill a result keep their own running index beside this walk, so the iterator order
// here must match the linear order of the destination.
template <class T, class F>
void for_each_element(const matrix<T>& m, F f) {
    if (m.size() == 0) return;
    for (auto it = m.begin(), end = m.end(); it != end; ++it) f(*it);
}

// The char row of text up to its first zero byte, in one allocation.
std::shared_ptr<za_obj> char_value(const std::string& text) {
    // The length comes from strlen, so a five-byte text "ab\0cd" yields a row of two characters.
    return make_char_row(std::string_view(text.c_str(), std::strlen(text.c_str())));
}

}  // namespace

std::shared_ptr<za_obj> char_as_string_mat(const std::shared_ptr<const za_obj>& value) {
    const auto& m = value->payload<matrix<char>>();
    // An empty char array becomes one empty string, not a string matrix with no rows.
    if (m.size() == 0) return std::make_shared<za_obj>(std::string());
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(m.rows()));
    for (long r = 0; r < m.rows(); ++r) rows.push_back(char_row(m, r));
    // A 3x4 char array gives a 3x1 string matrix whose strings all have 4 characters; padding
    // blanks are kept.
    return std::make_shared<za_obj>(rows, m.rows(), 1);
}

std::shared_ptr<za_obj> char_as_cell(const std::shared_ptr<const za_obj>& value) {
    const auto& m = value->payload<matrix<char>>();
    if (m.size() == 0) {
        auto cell = std::make_unique<cell_array>(1, 1);
        cell->data()[0] = std::make_shared<za_obj>("", ZA_CHAR);
        // The unique_ptr frees the cell array if a step before this throws; release() then hands
        // the raw pointer to the new object.
        return std::make_shared<za_obj>(ZA_CELL, cell.release());
    }
    auto cell = std::make_unique<cell_array>(m.rows(), 1);
    for (long r = 0; r < m.rows(); ++r) {
        const std::string row = char_row(m, r);
        // The row length is passed explicitly because a row may contain zero bytes, which
        // char_value would cut at.
        cell->data()[r] = std::make_shared<za_obj>(row.data(), 1L, static_cast<long>(row.size()));
    }
    return std::make_shared<za_obj>(ZA_CELL, cell.release());
}

// The cell array takes the dimensions of the string matrix, and char_value shortens any string
// that has a zero byte inside.
std::shared_ptr<za_obj> string_mat_as_cell(const std::shared_ptr<const za_obj>& value) {
    const auto& m = value->payload<matrix<std::string>>();
    auto cell = std::make_unique<cell_array>(m.dim_vec());
    long i = 0;
    for_each_element(m, [&](const std::string& s) { cell->data()[i++] = char_value(s); });
    return std::make_shared<za_obj>(ZA_CELL, cell.release());
}

std::shared_ptr<za_obj> cell_as_string_mat(const std::shared_ptr<const za_obj>& value) {
    const auto& cell = value->payload<cell_array>();
    auto out = std::make_unique<matrix<std::string>>(cell.dim_vec());
    long i = 0;
    for_each_element(cell.data(), [&](const std::shared_ptr<za_obj>& e) {
        // The null test must come first, as the later tests dereference e. An element with zero
        // rows passes and becomes an empty string.
        if (!e || e->type() != ZA_CHAR || e->payload<matrix<char>>().rows() > 1)
            msg::arg_error("输入必须为字符行向量元胞数组。");
        const auto& chars = e->payload<matrix<char>>();
        std::string text;
        // Storage in one run is copied in bulk; otherwise data() plus size() would cover the wrong
        // characters, so the iterator collects them one by one.
        if (chars.is_contiguous())
            text.assign(chars.data(), static_cast<std::size_t>(chars.size()));
        else
            for_each_element(chars, [&](char c) { text += c; });
        (*out)[i++] = std::move(text);
    });
    return std::make_shared<za_obj>(ZA_STRING, out.release());
}

// Only the ZA_STRING branch moves out of texts; the other two leave it intact. dims shapes string
// and cell targets and is ignored for ZA_CHAR, where the texts themselves set the rows and
// columns.
void StdStringVec2ZaObj(std::vector<std::string>& texts, int type, std::shared_ptr<za_obj>& target,
                        const std::vector<long>& dims) {
    if (type != ZA_STRING && type != ZA_CELL && type != ZA_CHAR) msg::arg_error("不支持的数据类型。");
    if (!target) target = std::make_shared<za_obj>();
    target->reset(type);
    target->copy_on_write();
    if (type == ZA_STRING) {
        auto& m = target->payload<matrix<std::string>>();
        m.resize(dims);
        // The element count is known once dims is applied: dims {2, 3} needs exactly 6 texts.
        // Without this test the loop could index past the end of texts.
        if (m.size() != static_cast<long>(texts.size())) msg::arg_error("请检查 strVec 长度与 dimVec 是否匹配。");
        for (long i = 0; i < m.size(); ++i) m[i] = std::move(texts[static_cast<size_t>(i)]);
    } else if (type == ZA_CELL) {
        auto& m = target->payload<cell_array>().data();
        m.resize(dims);
        if (m.size() != static_cast<long>(texts.size())) msg::arg_error("请检查 strVec 长度与 dimVec 是否匹配。");
        for (long i = 0; i < m.size(); ++i) m[i] = char_value(texts[static_cast<size_t>(i)]);
    } else {
        // With no texts, or an empty first one, the target stays as the reset left it and the
        // length comparison below is not reached.
        if (texts.empty() || texts[0].empty()) return;
        const size_t len = texts[0].size();
        // Lengths are compared in bytes, and all of them before the resize. {"abc", "def"} then
        // fills a 2x3 matrix with 'd' at (1, 0).
        for (const auto& t : texts)
            if (t.size() != len) msg::arg_error("字符数组的列数必须相同。");
        auto& m = target->payload<matrix<char>>();
        const long rows = static_cast<long>(texts.size());
        m.resize(rows, static_cast<long>(len));
        for (long r = 0; r < rows; ++r)
            for (size_t c = 0; c < len; ++c) m(r, static_cast<long>(c)) = texts[static_cast<size_t>(r)][c];
    }
}

void StringMatrix2ZaObj(matrix<std::string>& texts, int type, std::shared_ptr<za_obj>& target) {
    if (type != ZA_STRING && type != ZA_CELL && type != ZA_CHAR) msg::arg_error("不支持的数据类型。");
    // A char target takes only the first string, and target is pointed at a new object instead of
    // being refilled. An empty matrix or empty first string falls through to the plain reset.
    if (type == ZA_CHAR && texts.size() > 0 && !texts.begin()->empty()) {
        target = char_value(*texts.begin());
        return;
    }
    if (!target) target = std::make_shared<za_obj>();
    target->reset(type);
    target->copy_on_write();
    if (type == ZA_STRING) {
        // The whole matrix is moved, shape included, so the caller must not count on the contents
        // of texts afterwards.
        target->payload<matrix<std::string>>() = std::move(texts);
    } else if (type == ZA_CELL) {
        auto& m = target->payload<cell_array>().data();
        m.resize(texts.dim_vec());
        long i = 0;
        for_each_element(texts, [&](const std::string& s) { m[i++] = char_value(s); });
    }
}

// Results are appended to whatever out already holds; as_string_view_vector clears its output
// instead. value must not be null.
void as_string_vector(std::vector<std::string>& out, const std::shared_ptr<const za_obj>& value, bool whole) {
    const za_obj& v = *value;
    switch (v.type()) {
        case ZA_STRING:
            for_each_element(v.payload<matrix<std::string>>(), [&](const std::string& s) { out.push_back(s); });
            return;
        case ZA_CELL:
            for_each_element(v.payload<cell_array>().data(), [&](const std::shared_ptr<za_obj>& e) {
                if (!e || e->type() != ZA_CHAR) msg::arg_error("输入为元胞数组时只支持字符向量元胞数组。");
                out.push_back(e->as_string());
            });
            return;
        case ZA_CHAR:
            // For a 2x3 char array, whole adds a single string from as_string, while the other
            // branch adds two strings of 3 characters.
            if (whole) {
                out.push_back(v.as_string());
            } else {
                const auto& m = v.payload<matrix<char>>();
                for (long r = 0; r < m.rows(); ++r) out.push_back(char_row(m, r));
            }
            return;
        default:
            msg::arg_error("参数必须为文本。");
    }
}

namespace {

// The characters of a char vector; its storage must be one run for a view to cover it.
std::string_view char_vector_view(const za_obj& v) {
    const auto& m = v.payload<matrix<char>>();
    if (m.size() == 0) return {};
    // A lone character is one run whatever its stride, so only longer vectors are tested. With a
    // stride of 2, a view from data() would take in characters that are not part of the vector.
    if (m.size() > 1 && m.col_stride() != 1) msg::arg_error("参数必须为文本。");
    return std::string_view(m.data(), static_cast<size_t>(m.size()));
}

}  // namespace

// The views own nothing: value, and for a cell array its elements, must stay alive and unchanged
// for as long as out is used.
void as_string_view_vector(std::vector<std::string_view>& out, const std::shared_ptr<const za_obj>& value) {
    out.clear();
    const za_obj& v = *value;
    if (v.is_char_vector()) {
        out.push_back(char_vector_view(v));
    } else if (v.type() == ZA_STRING) {
        for_each_element(v.payload<matrix<std::string>>(), [&](const std::string& s) { out.emplace_back(s); });
    } else if (v.type() == ZA_CELL && v.has_payload()) {
        // One walk: each element checked as it is read.
        const auto& cells = v.payload<cell_array>().data();
        out.reserve(static_cast<std::size_t>(cells.size()));
        for_each_element(cells, [&](const std::shared_ptr<za_obj>& e) {
            if (!e || !e->is_char_vector()) msg::arg_error("参数必须为文本。");
            out.push_back(char_vector_view(*e));
        });
    } else {
        msg::arg_error("参数必须为文本。");
    }
}

// Only input is lowered, so options must already be lower case to match. With first set, the
// earliest match wins; otherwise a second match is an error, so "re" against {"rest", "reset"} is
// ambiguous. index is written only when true is returned.
bool strings_input_match_prefix(std::string input, const std::vector<std::string>& options, unsigned long& index,
                                bool first) {
    if (input.empty()) msg::arg_error("输入具有多义性： '%s'", input.c_str());
    const std::string s = ascii_lower(input);
    bool found = false;
    unsigned long match = 0;
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i].size() < s.size() || options[i].compare(0, s.size(), s) != 0) continue;
        if (first) {
            index = i;
            return true;
        }
        if (found) msg::arg_error("输入具有多义性： '%s'", input.c_str());
        match = i;
        found = true;
    }
    if (found) index = match;
    return found;
}

}  // namespace zelv::internal

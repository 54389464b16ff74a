// strcat: texts joined side by side, keeping every character. The result is a string array when
// any argument is one, else a cell when any argument is a cell, else a char array.
#include <string>
#include <utility>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../concat/concat.hpp"
#include "../message.hpp"
#include "text_search.hpp"

namespace zelv::internal {

namespace {

using value_ptr = std::shared_ptr<const za_obj>;

// The counts are taken from the first two dimensions, so the pages of an N-d argument play no part
// in the size checks that use them.
long rows_of(const value_ptr& v) { return getDimVec(v)[0]; }
long cols_of(const value_ptr& v) { return getDimVec(v)[1]; }

[[noreturn]] void bad_argument() { msg::arg_error("输入必须为字符向量、字符向量元胞数组或字符串数组。"); }

// Numbers stand for characters only among char arguments: after a string or cell they are
// refused, and so is a string or cell after them.
int result_kind(const search_inputs& in) {
    // Both flags depend on argument order: numeric remembers that a number came earlier, text_seen
    // that a string or cell did. Char arguments touch neither.
    bool numeric = false, text_seen = false;
    int kind = ZA_CHAR;
    for (const auto& a : in) {
        const int t = a->type();
        if (is_real_numeric(t)) {
            if (text_seen) bad_argument();
            numeric = true;
        } else if (t != ZA_CHAR) {
            if (numeric) bad_argument();
            // Empty arrays of these types pass without being text, but an empty string array still
            // makes the result a string array. An empty complex or logical leaves the kind and
            // text_seen as they were.
            const bool empty_filler = (t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE || t == ZA_LOGICAL ||
                                       t == ZA_STRING) && is_empty(*a);
            if (!empty_filler && !isCharArrayOrStringArrayOrCharCellArray(a)) bad_argument();
            if (t == ZA_STRING) kind = ZA_STRING;
            // String outranks cell in either order: a cell followed by a string moves from ZA_CELL
            // to ZA_STRING, and a string followed by a cell stays ZA_STRING.
            if (t == ZA_CELL && kind != ZA_STRING) kind = ZA_CELL;
            text_seen = text_seen || t == ZA_STRING || t == ZA_CELL;
        }
    }
    return kind;
}

std::pair<long, long> char_common_rows(const search_inputs& in) {
    // The caller has refused an empty argument list, so in[0] exists.
    long rows = rows_of(in[0]), width = 0;
    for (std::size_t k = 0; k < in.size(); ++k) {
        // Empty arguments take part in the row count though they add no width. Row counts 1, 3, 1
        // give 3, while 3 then 2 is refused; a 3x0 char beside 'ab' gives three rows of 'ab'.
        const long a = rows_of(in[k]);
        if (k > 0) {
            if (rows <= 1)
                rows = std::max(rows, a);
            else if (a >= 2 && a != rows)
                msg::arg_error("输入参数必须有相同行数，或为单行。");
        }
        if (!is_empty(*in[k])) width += cols_of(in[k]);
    }
    return {rows, width};
}

std::shared_ptr<za_obj> strcat_char(const search_inputs& in) {
    const auto [rows, width] = char_common_rows(in);
    auto* r = new matrix<char>(rows, width);
    auto result = std::make_shared<za_obj>(ZA_CHAR, r);
    // Next free column. With 'ab' and a 2x1 column holding x and y, the result is 2x3: 'ab' fills
    // columns 0 and 1 of both rows, then x and y fill column 2.
    long col = 0;
    for (const auto& a : in) {
        // This must match the width count, which leaves out empty arguments too. It also keeps
        // empty complex and logical arguments away from the cast below.
        if (is_empty(*a)) continue;
        const value_ptr c = a->type() == ZA_CHAR ? a : value_ptr(matrix_numeric_cast(a, ZA_CHAR));
        const auto& m = c->payload<matrix<char>>();
        const long w = m.cols();
        // A one-row argument repeats down the rows; of an N-d one the first page is taken.
        for (long j = 0; j < w; ++j)
            for (long i = 0; i < rows; ++i) (*r)(i, col + j) = m(m.rows() == 1 ? 0 : i, j);
        col += w;
    }
    return result;
}

// Rows and columns of the cell and string results: 1x1 arguments repeat, the others agree.
std::pair<long, long> text_common_size(const std::vector<value_ptr>& args) {
    // 1x1 is the answer when no argument fixes another size.
    long rows = 1, cols = 1;
    bool fixed = false;
    for (const auto& a : args) {
        const long r = rows_of(a), c = cols_of(a);
        if (is_scalar(a)) continue;
        // The first argument that is not a scalar sets the size, and later ones must equal it:
        // 1x1, 2x3, 1x1 give 2x3, while 2x3 with 3x2 is refused.
        if (!fixed) {
            rows = r, cols = c, fixed = true;
        } else if (r != rows || c != cols) {
            msg::arg_error("输入参数必须有相同大小，或为标量。");
        }
    }
    return {rows, cols};
}

// An empty argument adds no text, and its 0x0 size would clash with the other sizes in
// text_common_size, so the cell and string results leave it out beforehand.
bool dropped(const value_ptr& a) { return (is_dense(a->type()) || a->type() == ZA_STRING) && is_empty(*a); }

std::shared_ptr<za_obj> strcat_cell(const search_inputs& in) {
    std::vector<value_ptr> args;
    for (const auto& a : in) {
        if (dropped(a)) continue;
        // Char arguments are wrapped in a cell so that the loop below can read a cell_array
        // payload from each argument.
        args.push_back(a->type() == ZA_CHAR ? value_ptr(char_as_cell(a)) : a);
    }
    const auto [rows, cols] = text_common_size(args);
    auto* c = new cell_array(rows, cols);
    auto result = std::make_shared<za_obj>(ZA_CELL, c);
    // One linear index serves the result and the arguments of full size, as their rows and columns
    // agree. {'a ', 'b'} with 'c' gives {'a c', 'bc'}.
    for (long i = 0, n = rows * cols; i < n; ++i) {
        value_list parts;
        for (const auto& a : args) {
            const auto& e = a->payload<cell_array>().data();
            parts.push_back(e(e.size() == 1 ? 0 : i));
        }
        // horzcat_values puts its result in a slot that already exists, hence the list of one void
        // value.
        output_list joined{za_obj::make_void()};
        horzcat_values(parts, joined);
        c->data()[i] = joined[0];
    }
    return result;
}

std::shared_ptr<za_obj> strcat_string(const search_inputs& in) {
    std::vector<value_ptr> args;
    for (const auto& a : in) {
        if (dropped(a)) continue;
        if (a->type() == ZA_CHAR)
            args.push_back(char_as_string_mat(a));
        else if (a->type() == ZA_CELL)
            args.push_back(cell_as_string_mat(a));
        else
            args.push_back(a);
    }
    // With nothing left to join, text_common_size would answer 1x1; the result here is 0x0
    // instead.
    if (args.empty()) return std::make_shared<za_obj>(ZA_STRING, new matrix<std::string>(0, 0));
    const auto [rows, cols] = text_common_size(args);
    auto* s = new matrix<std::string>(rows, cols);
    auto result = std::make_shared<za_obj>(ZA_STRING, s);
    // The outer loop runs over the arguments because appending in their order builds each text
    // from left to right. "a" with a 1x2 array of "x" and "y" gives "ax" and "ay".
    for (const auto& a : args) {
        const auto& m = a->payload<matrix<std::string>>();
        for (long i = 0, n = rows * cols; i < n; ++i) (*s)[i] += m(m.size() == 1 ? 0 : i);
    }
    return result;
}

}  // namespace

void builtin_strcat(search_inputs& in, search_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // The kind is settled from the whole argument list before any joining, so a bad last argument
    // is refused without building a partial result.
    switch (result_kind(in)) {
        case ZA_STRING: out[0] = strcat_string(in); break;
        case ZA_CELL: out[0] = strcat_cell(in); break;
        default: out[0] = strcat_char(in);
    }
}

}  // namespace zelv::internal

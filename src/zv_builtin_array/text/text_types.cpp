// convertCharsToStrings, convertStringsToChars and convertContainedStringsToChars: text moved
// between the char and string forms, every other value passed through.
#include <string>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text.hpp"

namespace zelv::internal {

const char* const k_convertCharsToStrings_help =
    "\n"
    "convertCharsToStrings 将字符数组转换为字符串数组，其他数组不变。\n"
    "\n"
    "    Y = convertCharsToStrings(X) 字符数组变为字符串标量，字符向量元胞数组变为同尺寸的字符串数组。\n"
    "    [Y1,...,Yn] = convertCharsToStrings(X1,...,Xn) 逐个转换各输入。\n";

const char* const k_convertStringsToChars_help =
    "\n"
    "convertStringsToChars 将字符串数组转换为字符数组，其他数组不变。\n"
    "\n"
    "    B = convertStringsToChars(A) 字符串标量变为字符向量，其他字符串数组变为字符向量元胞数组。\n"
    "    [B1,...,Bn] = convertStringsToChars(A1,...,An) 逐个转换各输入。\n";

const char* const k_convertContainedStringsToChars_help =
    "\n"
    "convertContainedStringsToChars 在元胞数组或结构体的任意层级将字符串转换为字符数组。\n"
    "\n"
    "    B = convertContainedStringsToChars(A) 同 convertStringsToChars，并转换元胞与结构体中的字符串。\n"
    "    [B1,...,Bn] = convertContainedStringsToChars(A1,...,An) 逐个转换各输入。\n";

namespace {

using value_ptr = std::shared_ptr<za_obj>;

// The bytes are read as one run from data(), which needs contiguous storage, hence the call before
// it. The explicit length keeps zero bytes inside the text.
std::string char_array_text(const za_obj& v) {
    const matrix<char> m = v.payload<matrix<char>>().contiguous();
    return std::string(m.data(), static_cast<std::size_t>(m.size()));
}

value_ptr chars_to_strings(const za_obj& x) {
    if (x.type() == ZA_CHAR) return std::make_shared<za_obj>(char_array_text(x));
    if (x.type() != ZA_CELL) return std::make_shared<za_obj>(x);
    const matrix<value_ptr> cells = x.payload<cell_array>().data().contiguous();
    const long n = cells.size();
    // All elements are checked before anything is built, so one element that is not char leaves
    // the whole cell as it was: {'a', 1} comes back as a cell. An empty cell passes the loop and
    // becomes an empty string array of the same extents.
    for (long j = 0; j < n; ++j)
        if (cells[j]->type() != ZA_CHAR) return std::make_shared<za_obj>(x);
    auto* s = new matrix<std::string>(cells.dim_vec());
    auto result = std::make_shared<za_obj>(ZA_STRING, s);
    for (long j = 0; j < n; ++j) (*s)[j] = char_array_text(*cells[j]);
    return result;
}

// A string scalar becomes a char row; any other string array a cell of char rows.
value_ptr strings_to_chars(const za_obj& x) {
    const matrix<std::string> s = x.payload<matrix<std::string>>().contiguous();
    // The element count decides, so a string scalar yields a char row directly and not a 1x1 cell.
    // An empty string array goes on to become an empty cell.
    if (s.size() == 1) return make_char_row(s[0]);
    auto* c = new cell_array(s.dim_vec());
    auto result = std::make_shared<za_obj>(ZA_CELL, c);
    for (long j = 0, n = s.size(); j < n; ++j) c->data()[j] = make_char_row(s[j]);
    return result;
}

value_ptr convert_strings_to_chars_value(const za_obj& x) {
    return x.type() == ZA_STRING ? strings_to_chars(x) : std::make_shared<za_obj>(x);
}

// Walks the value recursively and builds new containers on the way, leaving the input unchanged. A
// string array of several elements inside a cell becomes a cell nested in that cell; values that
// are neither strings nor containers are passed on by the default case.
value_ptr convert_contained_strings_to_chars_value(const za_obj& x) {
    switch (x.type()) {
        case ZA_STRING: return strings_to_chars(x);
        case ZA_CELL: {
            const matrix<value_ptr> cells = x.payload<cell_array>().data().contiguous();
            auto* c = new cell_array(cells.dim_vec());
            auto result = std::make_shared<za_obj>(ZA_CELL, c);
            // Each slot is dereferenced, so every element of the cell must hold a value. The
            // linear index j fits both sides because they have the same extents.
            for (long j = 0, n = cells.size(); j < n; ++j) c->data()[j] = convert_contained_strings_to_chars_value(*cells[j]);
            return result;
        }
        case ZA_STRUCT: {
            const structure& s = x.payload<structure>();
            auto* r = new structure(s.dim_vec());
            auto result = std::make_shared<za_obj>(ZA_STRUCT, r);
            // Fields are created in the order fieldnames gives them, and each field's table is
            // then filled element by element for the whole struct array.
            for (const std::string& name : s.fieldnames()) {
                const matrix<value_ptr> from = s.get_field_table(name)->contiguous();
                structure::field_table* to = r->create_field_table(name);
                for (long j = 0, n = from.size(); j < n; ++j) (*to)[j] = convert_contained_strings_to_chars_value(*from[j]);
            }
            return result;
        }
        default: return std::make_shared<za_obj>(x);
    }
}

// The tests run from left to right and each makes the next one possible: a single slot, a value in
// it, the void type, a payload, and last the lowest bit of the flag.
bool is_unrequested_slot(const text_outputs& out) {
    return out.size() == 1 && out[0] && out[0]->type() == ZA_VOID && out[0]->has_payload() &&
           (out[0]->payload<za_void_flag>() & 1);
}

// Converts inputs and outputs pairwise, with the conversion fixed at compile time. The three
// builtins differ only in the function they pass here.
template <value_ptr (*Convert)(const za_obj&)> void convert_each(text_inputs& in, text_outputs& out) {
    // Without this return, a call with no inputs and one marked slot would fail the count check
    // below, 0 against 1. The slot is left as it is.
    if (in.empty() && is_unrequested_slot(out)) return;
    // Equal counts also keep out[k] within range in the loop.
    if (in.size() != out.size()) msg::arg_error("输出的数目必须与输入的数目匹配。");
    for (std::size_t k = 0; k < in.size(); ++k) out[k] = Convert(*in[k]);
}

}  // namespace

void builtin_convertCharsToStrings(text_inputs& in, text_outputs& out) { convert_each<&chars_to_strings>(in, out); }

void builtin_convertStringsToChars(text_inputs& in, text_outputs& out) {
    convert_each<&convert_strings_to_chars_value>(in, out);
}

void builtin_convertContainedStringsToChars(text_inputs& in, text_outputs& out) {
    convert_each<&convert_contained_strings_to_chars_value>(in, out);
}

}  // namespace zelv::internal

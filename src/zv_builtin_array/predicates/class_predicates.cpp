// class, isa and the fixed-property class predicates (iscell, ischar, isnumeric, ...).
#include <cstring>
#include <stdexcept>
#include <string>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "predicate_builtins.hpp"

namespace zelv::internal {

namespace {

// Answers questions about a value's class, mostly from its type code alone; payloads are opened
// only for objects, handles and the elements of a cell. Each fixed predicate pairs a small test
// with fixed_predicate, which checks the argument counts and stores one logical. builtin_class
// turns a code into a class name, while builtin_isa searches a table of known words first and goes
// to the class metadata only for names outside it. Several tests compare codes by range, so their
// answers depend on the numeric order of the ZA_ constants.
bool in_range(int t, int lo, int hi) { return t >= lo && t <= hi; }
// Shared by isfloat and the word "float" of isa, so both change together. A code inserted between
// the bounds of either range would count as floating point.
bool is_float_code(int t) { return in_range(t, ZA_DOUBLE, ZA_COMPLEX_SINGLE) || in_range(t, ZA_SPARSE_DOUBLE, ZA_SPARSE_COMPLEX_SINGLE); }
// Starts at ZA_INT8 where is_float_code starts at ZA_DOUBLE, which is what adds the integers; the
// sparse range is the same in both.
bool is_numeric_code(int t) { return in_range(t, ZA_INT8, ZA_COMPLEX_SINGLE) || in_range(t, ZA_SPARSE_DOUBLE, ZA_SPARSE_COMPLEX_SINGLE); }

// Complex and sparse storage are folded into the element class: a sparse complex single answers
// "single". Codes without a case keep the name that type_str gives them.
const char* class_name_of(int t) {
    switch (t) {
        case ZA_DOUBLE:
        case ZA_COMPLEX_DOUBLE:
        case ZA_SPARSE_DOUBLE:
        case ZA_SPARSE_COMPLEX_DOUBLE: return "double";
        case ZA_SINGLE:
        case ZA_COMPLEX_SINGLE:
        case ZA_SPARSE_SINGLE:
        case ZA_SPARSE_COMPLEX_SINGLE: return "single";
        case ZA_LOGICAL:
        case ZA_SPARSE_LOGICAL: return "logical";
        default: return type_str(t);
    }
}

void answer(pred_outputs& out, bool b) { out[0] = std::make_shared<za_obj>(b); }

// The test is a template argument, so one body serves all these predicates. The count check must
// come first, since in[0] is dereferenced right after it and must not be null.
template <bool (*Test)(const za_obj&)>
void fixed_predicate(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    answer(out, Test(*in[0]));
}

bool cell_test(const za_obj& v) { return v.type() == ZA_CELL; }
bool char_test(const za_obj& v) { return v.type() == ZA_CHAR; }
bool float_test(const za_obj& v) { return is_float_code(v.type()); }
bool integer_test(const za_obj& v) { return in_range(v.type(), ZA_INT8, ZA_UINT64); }
bool logical_test(const za_obj& v) { return v.type() == ZA_LOGICAL || v.type() == ZA_SPARSE_LOGICAL; }
bool numeric_test(const za_obj& v) { return is_numeric_code(v.type()); }
bool object_test(const za_obj& v) { return v.type() == ZA_CLASS; }
bool sparse_test(const za_obj& v) { return in_range(v.type(), ZA_SPARSE_DOUBLE, ZA_SPARSE_LOGICAL); }
bool struct_test(const za_obj& v) { return v.type() == ZA_STRUCT; }
// Judges the storage and reads no element, so a complex array whose imaginary parts are all zero
// still answers false. Codes outside the list, such as strings, cells and structs, answer false
// too.
bool real_test(const za_obj& v) {
    const int t = v.type();
    return in_range(t, ZA_INT8, ZA_SINGLE) || t == ZA_CHAR || t == ZA_LOGICAL || t == ZA_SPARSE_DOUBLE ||
           t == ZA_SPARSE_SINGLE || t == ZA_SPARSE_LOGICAL || t == ZA_DURATION || t == ZA_CALENDAR_DURATION;
}
// An empty cell answers true, because the loop finds no counterexample. An unset element or a
// string element makes the answer false: {'a', "b"} fails at its second element.
bool cellstr_test(const za_obj& v) {
    if (v.type() != ZA_CELL) return false;
    const auto& elems = v.payload<cell_array>().data();
    for (auto it = elems.begin(); it != elems.end(); ++it)
        if (!*it || (*it)->type() != ZA_CHAR) return false;
    return true;
}

struct isa_word {
    const char* word;
    bool (*test)(int);
};

// A word listed here settles the answer by type code, so a class of the same name is not looked
// up. One value can match several words: an int8 array is "int8", "integer" and "numeric". The
// lambdas capture nothing, which lets them convert to the plain function pointers of the table.
const isa_word isa_words[] = {
    {"double", [](int t) { return t == ZA_DOUBLE || t == ZA_COMPLEX_DOUBLE || t == ZA_SPARSE_DOUBLE || t == ZA_SPARSE_COMPLEX_DOUBLE; }},
    {"single", [](int t) { return t == ZA_SINGLE || t == ZA_COMPLEX_SINGLE || t == ZA_SPARSE_SINGLE || t == ZA_SPARSE_COMPLEX_SINGLE; }},
    {"logical", [](int t) { return t == ZA_LOGICAL || t == ZA_SPARSE_LOGICAL; }},
    {"char", [](int t) { return t == ZA_CHAR; }},
    {"int8", [](int t) { return t == ZA_INT8; }},
    {"int16", [](int t) { return t == ZA_INT16; }},
    {"int32", [](int t) { return t == ZA_INT32; }},
    {"int64", [](int t) { return t == ZA_INT64; }},
    {"uint8", [](int t) { return t == ZA_UINT8; }},
    {"uint16", [](int t) { return t == ZA_UINT16; }},
    {"uint32", [](int t) { return t == ZA_UINT32; }},
    {"uint64", [](int t) { return t == ZA_UINT64; }},
    {"string", [](int t) { return t == ZA_STRING; }},
    {"cell", [](int t) { return t == ZA_CELL; }},
    {"struct", [](int t) { return t == ZA_STRUCT; }},
    {"table", [](int t) { return t == ZA_TABLE; }},
    {"timetable", [](int t) { return t == ZA_TIMETABLE; }},
    {"datetime", [](int t) { return t == ZA_DATETIME; }},
    {"duration", [](int t) { return t == ZA_DURATION; }},
    {"calendarDuration", [](int t) { return t == ZA_CALENDAR_DURATION; }},
    {"function_handle", [](int t) { return t == ZA_FUNCTION_HANDLE; }},
    {"extern", [](int t) { return t == ZA_EXTERN; }},
    {"numeric", [](int t) { return is_numeric_code(t); }},
    {"float", [](int t) { return is_float_code(t); }},
    {"integer", [](int t) { return in_range(t, ZA_INT8, ZA_UINT64); }},
};

}  // namespace

// Runs before any indexing, because the builtins then use in[0], in[1] and out[0] unchecked. It
// depends on core_arg_error not returning. The caller must supply exactly one output slot.
void check_query_counts(const pred_inputs& in, const pred_outputs& out, std::size_t inputs) {
    if (in.size() < inputs) msg::core_arg_error("输入参数过少。");
    if (in.size() > inputs) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

void builtin_class(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    const za_obj& v = *in[0];
    std::string name;
    // A class in a package answers its qualified name.
    auto full = [](const auto& o) {
        // An exception during the metadata lookup, like null metadata, falls back to the plain
        // class name, so class still answers. Both returns must have the same type, as the
        // lambda's return type is deduced.
        try {
            if (auto m = o.meta()) return m->fullname();
        } catch (const std::exception&) {
        }
        return o.classname();
    };
    // An object or handle without a payload has no class to ask, so it takes the name of its type
    // code below.
    if (v.type() == ZA_CLASS && v.has_payload()) name = full(v.payload<object>());
    else if (v.type() == ZA_HANDLE && v.has_payload()) name = full(v.payload<handle>());
    else name = class_name_of(v.type());
    out[0] = std::make_shared<za_obj>(name.c_str(), ZA_CHAR);
}

void builtin_isa(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 2);
    std::string name;
    // The conversion decides what counts as a name: whatever as_string throws is turned into an
    // error about argument 2.
    try {
        name = in[1]->as_string();
    } catch (const std::exception&) {
        msg::arg_error("参数 2 必须是字符向量或者是字符串标量。");
    }
    const int t = in[0]->type();
    for (const isa_word& w : isa_words)
        if (name == w.word) return answer(out, w.test(t));
    // Any other name: the class of an object or one of its superclasses, direct or indirect.
    const za_obj& v = *in[0];
    // Generic because object and handle arrays offer the same two calls. The array's own class
    // name is compared first, which spares the metadata lookup on a direct match; null metadata
    // means false.
    auto of_class = [&](const auto& array) {
        if (array.classname() == name) return true;
        const std::shared_ptr<object_meta> meta = array.meta();
        return meta && meta->lookup_superclass(name) != nullptr;
    };
    if (t == ZA_CLASS && v.has_payload()) return answer(out, of_class(v.payload<object>()));
    if (t == ZA_HANDLE && v.has_payload()) return answer(out, of_class(v.payload<handle>()));
    // An unknown class name is no error: isa(5, 'foo') matches no word, 5 is not an object, and
    // the answer is false.
    answer(out, false);
}

void builtin_iscell(pred_inputs& in, pred_outputs& out) { fixed_predicate<cell_test>(in, out); }
void builtin_iscellstr(pred_inputs& in, pred_outputs& out) { fixed_predicate<cellstr_test>(in, out); }
void builtin_ischar(pred_inputs& in, pred_outputs& out) { fixed_predicate<char_test>(in, out); }
void builtin_isfloat(pred_inputs& in, pred_outputs& out) { fixed_predicate<float_test>(in, out); }
void builtin_isinteger(pred_inputs& in, pred_outputs& out) { fixed_predicate<integer_test>(in, out); }
void builtin_islogical(pred_inputs& in, pred_outputs& out) { fixed_predicate<logical_test>(in, out); }
void builtin_isnumeric(pred_inputs& in, pred_outputs& out) { fixed_predicate<numeric_test>(in, out); }
void builtin_isobject(pred_inputs& in, pred_outputs& out) { fixed_predicate<object_test>(in, out); }
void builtin_isreal(pred_inputs& in, pred_outputs& out) { fixed_predicate<real_test>(in, out); }
void builtin_issparse(pred_inputs& in, pred_outputs& out) { fixed_predicate<sparse_test>(in, out); }
void builtin_isstruct(pred_inputs& in, pred_outputs& out) { fixed_predicate<struct_test>(in, out); }

}  // namespace zelv::internal

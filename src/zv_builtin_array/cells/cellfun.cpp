// cellfun: a function called for every position of equal-sized cells, or one of six fixed
// element queries computed without any call.
#include <cstring>
#include <string>
#include <variant>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "per_element.hpp"

namespace zelv::internal {

// Applies a function handle to matching elements of equal-sized cells, or answers a fixed question
// about each element of one cell. The type of the first argument picks the path. The fixed
// questions reduce each element to a small shape record and fill a typed array in one loop. The
// handle path separates data cells from options, keeps its own copies of the cells, and lets
// run_each_doubles drive the calls through two element readers and a sink chosen by UniformOutput.
const char* const k_cellfun_help =
    "\n"
    "cellfun 对元胞数组的每个元素应用函数。\n"
    "\n"
    "    A = cellfun(FUNC, C) 对元胞数组 C 的每个元素调用函数句柄 FUNC，\n"
    "    每次调用必须返回同一类型的标量，A 是由这些标量组成、大小与 C 相同的数组。\n"
    "\n"
    "    A = cellfun(FUNC, C1, ..., Cn) 以 C1, ..., Cn 中相同位置的元素作为 n 个参数调用 FUNC，\n"
    "    各元胞数组的大小必须相同。\n"
    "\n"
    "    A = cellfun(..., 'UniformOutput', false) 把每次调用的结果原样放入大小与 C 相同的元胞数组 A。\n"
    "\n"
    "    A = cellfun(NAME, C) 对每个元素计算下列运算之一，不调用函数：\n"
    "        'isempty'     元素是否为空\n"
    "        'islogical'   元素是否为逻辑类型\n"
    "        'isreal'      元素是否为实数类型\n"
    "        'length'      元素的长度\n"
    "        'ndims'       元素的维数\n"
    "        'prodofsize'  元素的元素个数\n"
    "\n"
    "    调用按线性索引顺序进行。\n"
    "\n"
    " 示例：\n"
    "      cellfun(@(x) x*2, {1, 2})\n"
    "      cellfun('isempty', {[], 'a'})\n"
    "      cellfun(@(x) [x x], {1, 2}, 'UniformOutput', false)\n";

namespace {

// The order must match k_query_names, because the index of a matched name is cast straight to this
// type.
enum class query { islogical, isempty, isreal, length, ndims, prodofsize };

// The search in named_operation runs over exactly these six entries, so its bound has to change
// along with the list.
constexpr const char* k_query_names[] = {"islogical", "isempty", "isreal", "length", "ndims", "prodofsize"};

// An element as the queries see it: an array payload, a container payload, or neither.
struct element_shape {
    // At most one of the two pointers is set. Both borrow from the element, so the record is valid
    // only while that element lives.
    const matrix_base* array = nullptr;
    const container_base* container = nullptr;
    // The element count of a dense array, read without a virtual call; -1 for the other kinds.
    long count = -1;
    const std::vector<long>* dims() const {
        // Returns null when the element is neither an array nor a container; the queries then
        // treat it as a 1x1 value that is not real.
        return array ? &array->dim_vec() : container ? &container->dim_vec() : nullptr;
    }
};

// Inlined into the query loops, whose cost is the memory they wait on.
[[gnu::always_inline]] inline element_shape shape_of(const za_obj& v) {
    // An element without a payload has nothing to point at and gives the record with both pointers
    // null.
    if (!v.has_payload()) return {};
    const int t = v.type();
    element_shape e;
    // Doubles first: by far the most common element.
    if (t == ZA_DOUBLE) {
        const auto& m = v.payload<matrix<double>>();
        return {&m, nullptr, m.size()};
    }
    // with_dense_type returns true when the type was one of its own and the lambda ran, so e is
    // complete at that point.
    if (with_dense_type(t, [&](auto tag) {
            const auto& m = v.payload<matrix<typename decltype(tag)::type>>();
            e.array = &m;
            e.count = m.size();
        }))
        return e;
    switch (t) {
    // From here on only a pointer is set and count stays -1, which sends the isempty query to its
    // slower test.
    case ZA_STRING: return {&v.payload<matrix<std::string>>()};
    case ZA_SPARSE_DOUBLE: return {&v.payload<sparse_matrix<double>>()};
    case ZA_SPARSE_SINGLE: return {&v.payload<sparse_matrix<float>>()};
    case ZA_SPARSE_COMPLEX_DOUBLE: return {&v.payload<sparse_matrix<std::complex<double>>>()};
    case ZA_SPARSE_COMPLEX_SINGLE: return {&v.payload<sparse_matrix<std::complex<float>>>()};
    case ZA_SPARSE_LOGICAL: return {&v.payload<sparse_matrix<bool>>()};
    case ZA_STRUCT: return {nullptr, &v.payload<structure>()};
    case ZA_CLASS: return {nullptr, &v.payload<object>()};
    case ZA_CELL: return {nullptr, &v.payload<cell_array>()};
    case ZA_TABLE: return {nullptr, &v.payload<table>()};
    case ZA_TIMETABLE: return {nullptr, &v.payload<tabular<0>>()};
    default: return {};
    }
}

// A container is empty as soon as one dimension is 0, so 3x0 counts as empty.
bool has_zero(const std::vector<long>& d) {
    for (long x : d)
        if (x == 0) return true;
    return false;
}

bool real_code(int t) {
    // The range test relies on the type codes from ZA_INT8 to ZA_SINGLE being consecutive and
    // real. Complex sparse types are missing from the list and so answer false.
    return (t >= ZA_INT8 && t <= ZA_SINGLE) || t == ZA_CHAR || t == ZA_LOGICAL || t == ZA_SPARSE_DOUBLE ||
           t == ZA_SPARSE_SINGLE || t == ZA_SPARSE_LOGICAL;
}

template <class T, class F>
void fill_query(call_outputs& out, int code, const cell_array& c, F&& f) {
    // The slot's object is reused: it takes the result type first, and copy_on_write precedes any
    // write to the payload. Callers must make sure that out[0] is not null.
    out[0]->reset(code, false);
    out[0]->copy_on_write(false);
    auto& m = out[0]->payload<matrix<T>>();
    m.resize(c.dim_vec());
    // Must stay alive through the loop, because e points into it.
    const auto elements = c.data().contiguous();
    const std::shared_ptr<za_obj>* e = elements.data();
    T* dst = m.data();
    const long n = elements.size();
    // The loop waits on memory: each element's value object and payload lie elsewhere on the
    // heap. Fetching both some elements ahead overlaps those waits.
    constexpr long ahead = 8;
    for (long i = 0; i < n; ++i) {
        // The value object is fetched 16 elements ahead so that it has likely arrived when its
        // payload pointer is read 8 ahead. At i = 0 this fetches the object of element 16 and the
        // payload of element 8.
        if (i + 2 * ahead < n) __builtin_prefetch(e[i + 2 * ahead].get());
        if (i + ahead < n) {
            const char* p = static_cast<const char*>(e[i + ahead]->payload_ptr().get());
            __builtin_prefetch(p);
            // A payload header may straddle two 64-byte cache lines, so its possible second line
            // is fetched too. A prefetch does not fault, whatever the address.
            __builtin_prefetch(p + 63);
        }
        dst[i] = f(*e[i], shape_of(*e[i]));
    }
}

void named_operation(call_inputs& in, call_outputs& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    const std::string name = in[0]->as_string();
    if (in[1]->type() != ZA_CELL) msg::arg_error("输入参数必须为元胞数组。");
    int which = -1;
    // Names must match exactly, including case; the loop ends at the first match.
    for (int k = 0; k < 6 && which < 0; ++k)
        if (name == k_query_names[k]) which = k;
    if (which < 0) msg::arg_error("运算 '%s' 无法识别。", name.c_str());
    const cell_array& c = in[1]->payload<cell_array>();
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    switch (static_cast<query>(which)) {
    case query::islogical:
        fill_query<bool>(out, ZA_LOGICAL, c, [](const za_obj& v, element_shape) { return v.type() == ZA_LOGICAL; });
        break;
    case query::isempty:
        // An array knows its element count without reading its dims.
        fill_query<bool>(out, ZA_LOGICAL, c, [](const za_obj&, element_shape e) {
            // A count of 0 or more is exact for dense arrays. Elements that are neither array nor
            // container fall through both tests below and answer false.
            if (e.count >= 0) return e.count == 0;
            return e.array ? e.array->is_empty() : e.container && has_zero(e.container->dim_vec());
        });
        break;
    case query::isreal:
        fill_query<bool>(out, ZA_LOGICAL, c, [](const za_obj& v, element_shape e) { return e.dims() && real_code(v.type()); });
        break;
    case query::length:
        fill_query<double>(out, ZA_DOUBLE, c, [](const za_obj&, element_shape e) {
            const std::vector<long>* d = e.dims();
            if (!d) return 1.0;
            long n = 0;
            for (long x : *d) {
                // One zero dimension makes the length 0 whatever the others are: 3x0x5 gives 0,
                // while 2x7x3 gives 7.
                if (x == 0) return 0.0;
                if (x > n) n = x;
            }
            return static_cast<double>(n);
        });
        break;
    case query::ndims:
        fill_query<double>(out, ZA_DOUBLE, c,
                           [](const za_obj&, element_shape e) { return e.dims() ? static_cast<double>(e.dims()->size()) : 2.0; });
        break;
    case query::prodofsize:
        // Counted in 64 bits, so an element of 2^31 elements or more still gives its exact count.
        fill_query<double>(out, ZA_DOUBLE, c, [](const za_obj&, element_shape e) {
            const std::vector<long>* d = e.dims();
            if (!d) return 1.0;
            // Starts at 1 and multiplies every dimension, so 2x3x4 gives 24 and any zero dimension
            // gives 0.
            long n = 1;
            for (long x : *d) n *= x;
            return static_cast<double>(n);
        });
        break;
    }
}

void function_form(call_inputs& in, call_outputs& out) {
    NameValueParser parser;
    parser.add_logical_option("UniformOutput", true);
    // Cells directly after the function are data, and the first argument of another type starts
    // the options. For (f, C1, C2, 'UniformOutput', false) k ends at 3.
    std::size_t k = 1;
    while (k < in.size() && in[k]->type() == ZA_CELL) ++k;
    auto options = parser.parse(in, static_cast<long>(k));
    const bool uniform = std::get<bool>(options["UniformOutput"]);
    if (k == 1) msg::arg_error("输入参数必须为元胞数组。");

    const cell_array& first = in[1]->payload<cell_array>();
    // Sizes must agree in every dimension, since one linear index is later used for all the cells.
    for (std::size_t c = 2; c < k; ++c)
        if (in[c]->payload<cell_array>().dim_vec() != first.dim_vec()) msg::arg_error("输入的元胞数组必须有相同的大小。");

    const bool statement = is_statement_slot(out[0]);
    const long count = first.size();
    // With no elements the function is never called, so no result type can be learned from it: the
    // uniform form falls back to an empty double and the other form to an empty cell.
    if (count == 0) {
        if (statement) return;
        out[0] = uniform ? std::make_shared<za_obj>(ZA_DOUBLE, nullptr) : std::make_shared<za_obj>(ZA_CELL, nullptr);
        return;
    }
    // Values of their own keep the cells unchanged whatever the calls do to the caller's variables.
    std::vector<za_obj> held;
    held.reserve(k - 1);
    for (std::size_t c = 1; c < k; ++c) held.push_back(*in[c]);
    std::vector<matrix<std::shared_ptr<za_obj>>> cells;
    cells.reserve(k - 1);
    // The contiguous views are taken from the held copies, not from the arguments, and let
    // position j be read by plain pointer indexing.
    for (const za_obj& c : held) cells.push_back(c.payload<cell_array>().data().contiguous());
    per_element_call call(in[0], k - 1, statement);
    auto fill = [&](long j) {
        // Argument numbers in call start at 1 while cells starts at 0, hence c + 1. The element
        // handle is shared rather than copied.
        for (std::size_t c = 0; c < cells.size(); ++c) call.set_shared(c + 1, cells[c].data()[j]);
    };
    // Elements that are real double scalars are read as doubles while the function runs on them.
    const auto read = [&](long j, double* x) {
        // Returns false at the first element that is not a real double scalar. Some of x may be
        // written by then, so x is meaningful only after a true result.
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const za_obj* e = cells[c].data()[j].get();
            if (!e || e->type() != ZA_DOUBLE || !e->has_payload()) return false;
            const auto& m = e->payload<matrix<double>>();
            if (m.size() != 1) return false;
            x[c] = m.data()[0];
        }
        return true;
    };
    // Only the sink differs between the two forms; both take their size from the first cell and
    // use the same readers.
    if (uniform) {
        cellfun_to_array sink;
        sink.dims = first.dim_vec();
        run_each_doubles(call, cells.size(), count, sink, out, read, fill);
    } else {
        cellfun_to_cell sink(first.dim_vec());
        run_each_doubles(call, cells.size(), count, sink, out, read, fill);
    }
}

}  // namespace

void builtin_cellfun(call_inputs& in, call_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const za_obj& f = *in[0];
    switch (f.type()) {
    case ZA_FUNCTION_HANDLE: function_form(in, out); return;
    case ZA_STRING:
        // Only a string array with exactly one element can name a query. Other sizes leave the
        // switch and reach the common refusal at the end, as does a char value that is not a
        // vector.
        if (f.payload<matrix<std::string>>().size() == 1) {
            named_operation(in, out);
            return;
        }
        break;
    case ZA_CHAR:
        if (f.is_char_vector()) {
            named_operation(in, out);
            return;
        }
        break;
    default: break;
    }
    msg::arg_error("参数 1 必须为函数句柄或字符串。");
}

}  // namespace zelv::internal

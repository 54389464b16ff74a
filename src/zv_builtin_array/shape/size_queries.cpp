// size, numel, ndims and length.
#include <limits>
#include <stdexcept>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/scalar_rules.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "element_kinds.hpp"
#include "shape_builtins.hpp"

namespace zelv::internal {

// Answers questions about the shape of a value from its dimension vector, without changing the
// value. The builtins check their argument counts first, then read the dimensions through
// held_dim_vec, which gives a pointer or null, or through getDimVec. numel first tries the
// payload's own count. The answers leave as double scalars, or as a double row when size returns
// several lengths in one output.
const char* const k_size_help =
    "\n"
    "size 数组的大小。\n"
    "\n"
    "    sz = size(A) 返回行向量，其元素为 A 各维的长度。\n"
    "    szdim = size(A,dim) 返回维度 dim 的长度；dim 可为正整数向量。\n"
    "    szdim = size(A,dim1,dim2,...,dimN) 以行向量返回所列各维的长度。\n"
    "    [sz1,...,szN] = size(A) 分别返回各维的长度；输出少于维数时，最后一个输出为其余各维长度之积。\n"
    "\n"
    "示例：\n"
    "    A = zeros(3,4,5);\n"
    "    size(A)\n"
    "    [m,n] = size(A)\n";

const char* const k_numel_help =
    "\n"
    "numel 数组元素的数目。\n"
    "\n"
    "    n = numel(A) 返回数组 A 中的元素数目，即 prod(size(A))。\n";

const char* const k_ndims_help =
    "\n"
    "ndims 数组维度数目\n"
    "\n"
    "    N = ndims(A) 返回数组 A 的维数，总是大于或等于 2。\n";

const char* const k_length_help =
    "\n"
    "length 最大数组维度的长度。\n"
    "\n"
    "    L = length(X) 返回 X 中最大数组维度的长度；X 为空时为 0。\n";

namespace {

// The ZA_DOUBLE tag must match the element type of the matrix handed over with it. An empty v
// gives a 1x0 row.
std::shared_ptr<za_obj> double_row(const std::vector<long>& v) {
    auto* m = new matrix<double>(1, static_cast<long>(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i) (*m)[static_cast<long>(i)] = static_cast<double>(v[i]);
    return std::make_shared<za_obj>(ZA_DOUBLE, m);
}

std::shared_ptr<za_obj> scalar(long v) { return std::make_shared<za_obj>(static_cast<double>(v)); }

// The element count of a dense array read from its payload, without a copy of its dimensions;
// -1 for other values.
long dense_count(const za_obj& v) {
    // Zero is a real count for an empty array, so -1 is what tells the caller to multiply the
    // dimensions instead.
    long n = -1;
    if (v.has_payload())
        with_dense_type(v.type(), [&](auto tag) { n = v.payload<matrix<typename decltype(tag)::type>>().size(); });
    return n;
}

bool in_range(int t, int lo, int hi) { return t >= lo && t <= hi; }

}  // namespace

void builtin_size(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 1, -1, -1);
    const std::size_t n = out.size();
    // size(A) and size(A, k) for one output and a whole k >= 1, read from A's own dimensions.
    if (n == 1 && in.size() <= 2)
        if (const std::vector<long>* held = held_dim_vec(*in[0])) {
            if (in.size() == 1) {
                out[0] = double_row(*held);
                return;
            }
            const za_obj& k = *in[1];
            if (k.type() == ZA_DOUBLE && k.has_payload() && k.payload<matrix<double>>().size() == 1) {
                const double x = k.payload<matrix<double>>().data()[0];
                // The upper bound keeps the cast to long in range, and the round trip rejects
                // fractions such as 2.5. A k that fails here is not an error yet: it falls through
                // to the general path below, which does the checking.
                if (x >= 1 && x <= 1e15 && x == static_cast<double>(static_cast<long>(x))) {
                    const auto at = static_cast<std::size_t>(x) - 1;
                    out[0] = scalar(at < held->size() ? (*held)[at] : 1);
                    return;
                }
            }
        }
    if (in.size() == 1) {
        const std::vector<long> d = getDimVec(in[0]);
        if (n == 1) {
            out[0] = double_row(d);
            return;
        }
        for (std::size_t k = 0; k < n; ++k) {
            // Outputs before the last take one dimension each, and with at least as many outputs
            // as dimensions so does the last. For a 3x4x5 array four outputs get 3, 4, 5 and 1.
            if (k < n - 1 || n >= d.size()) {
                out[k] = scalar(k < d.size() ? d[k] : 1);
            } else {
                // With fewer outputs than dimensions the last one folds the rest together, so the
                // outputs still multiply to the element count: two outputs for 3x4x5 get 3 and 4 *
                // 5 = 20.
                long p = 1;
                for (std::size_t j = k; j < d.size(); ++j) p *= d[j];
                out[k] = scalar(p);
            }
        }
        return;
    }
    // Dropping A leaves just the dimension arguments, whether they came as one vector or as
    // separate scalars.
    shape_inputs args(in.begin() + 1, in.end());
    std::vector<long> dims = get_input_dims(args, 1);
    for (long& v : dims) {
        if (v < 1) msg::arg_error("维度必须为正整数。");
        // From here on the dimensions are 0-based, as length_of expects.
        --v;
    }
    // One output may take several lengths as a row, so the counts have to agree only when there is
    // more than one output.
    if (n > 1 && n != dims.size())
        msg::arg_error("具有多个输出时且指定维度时，输出参数个数必须等于指定的维数个数。");
    const std::vector<long> d = getDimVec(in[0]);
    // A dimension past the end of the vector has length 1, so dimension 5 of a 3x4 matrix is
    // answered rather than refused.
    auto length_of = [&](long k) { return static_cast<std::size_t>(k) < d.size() ? d[static_cast<std::size_t>(k)] : 1L; };
    if (n == 1) {
        std::vector<long> r;
        r.reserve(dims.size());
        for (long k : dims) r.push_back(length_of(k));
        out[0] = double_row(r);
        return;
    }
    for (std::size_t j = 0; j < n; ++j) out[j] = scalar(length_of(dims[j]));
}

void builtin_numel(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 1, 1);
    const int t = in[0]->type();
    const bool counted = in_range(t, ZA_INT8, ZA_LOGICAL) || t == ZA_STRING || in_range(t, ZA_SPARSE_DOUBLE, ZA_SPARSE_LOGICAL) ||
                         t == ZA_STRUCT || t == ZA_CLASS || t == ZA_CELL || t == ZA_TABLE || t == ZA_TIMETABLE;
    // A function handle is not among the counted types, so it has to be answered before that test
    // raises an error.
    if (t == ZA_FUNCTION_HANDLE) {
        out[0] = scalar(1);
        return;
    }
    if (!counted) msg::arg_error("不支持这种类型的输入。");
    long p = dense_count(*in[0]);
    // The product starts at 1 and becomes 0 as soon as one dimension is 0.
    if (p < 0) {
        p = 1;
        if (const std::vector<long>* held = held_dim_vec(*in[0]))
            for (long d : *held) p *= d;
        else
            for (long d : getDimVec(in[0])) p *= d;
    }
    out[0] = scalar(p);
}

namespace {
double one_element(double) { return 1; }
// A real double scalar holds one element: per-element calls and scalar programs need no call.
const scalar_rule_registrar numel_scalar{"numel", {builtin_numel, 1, &one_element}};
}  // namespace

void builtin_ndims(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 1, 1);
    const int t = in[0]->type();
    // The answer for a function handle is fixed at 2, without asking for its dimensions.
    if (t == ZA_FUNCTION_HANDLE) {
        out[0] = scalar(2);
        return;
    }
    const bool known = in_range(t, ZA_INT8, ZA_LOGICAL) || t == ZA_STRING || t == ZA_HANDLE ||
                       in_range(t, ZA_SPARSE_DOUBLE, ZA_SPARSE_LOGICAL) || t == ZA_DATETIME || t == ZA_DURATION ||
                       t == ZA_CALENDAR_DURATION || t == ZA_CATEGORICAL || t == ZA_STRUCT || t == ZA_CLASS ||
                       t == ZA_CELL || t == ZA_TABLE || t == ZA_TIMETABLE;
    if (!known) msg::arg_error("不支持的数据类型 '%s'。", type_str(t));
    out[0] = scalar(static_cast<long>(getDimVec(in[0]).size()));
}

void builtin_length(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 1, 1);
    std::vector<long> d;
    try {
        // A failure to read the dimensions is turned into an error that names the type of the
        // input.
        d = getDimVec(in[0]);
    } catch (const std::exception&) {
        msg::arg_error("暂不支持输入 %s 类型的数据。", type_str(in[0]->type()));
    }
    long r = 0;
    for (long v : d) {
        // One zero dimension makes the array empty and settles the answer: 5x0x3 gives 0, not the
        // largest length 5, while 2x7x4 gives 7.
        if (v == 0) {
            r = 0;
            break;
        }
        if (v > r) r = v;
    }
    out[0] = scalar(r);
}

}  // namespace zelv::internal

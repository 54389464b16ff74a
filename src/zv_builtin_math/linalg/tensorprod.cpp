// tensorprod: contraction of paired dimensions, outer and inner products of two arrays, computed
// in double precision. A contraction permutes A to (free, contracted) and B to (contracted, free)
// and forms one matrix product.
#include <algorithm>
#include <complex>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/pages.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

[[noreturn]] void size_mismatch() { msg::arg_error("输入数组的指定维度必须具有相同的大小。"); }
[[noreturn]] void bad_dimension() { msg::arg_error("维度参数必须为正整数标量或由唯一正整数组成的向量。"); }

// Sparse input is tested first so that it gets its own message and not the general one about
// types.
void check_tensor_operand(const za_obj& v) {
    if (is_sparse_code(v.type())) msg::arg_error("不支持稀疏输入。");
    if (!is_floating_code(v.type())) msg::arg_error("数据类型无效。输入数组必须为双精度或单精度。");
}

bool is_text(const za_obj& v) { return is_option_text(v); }

// Appends the one-based dimensions in arg to list as zero-based ones: [2 3] adds 1 and 2. A
// scalar, row or column is accepted, and a 0x0 array adds nothing; other empty shapes such as 1x0
// are refused. Duplicates are not caught here but later in append_free.
void append_dimension_numbers(std::vector<long>& list, const za_obj& arg) {
    za_obj ints;
    try {
        ints = arg.as_int_mat();
    } catch (const std::exception&) {
        bad_dimension();
    }
    const matrix<int>& m = ints.payload<matrix<int>>();
    const bool shape_ok = m.ndims() == 2 && ((m.rows() == 1 && m.cols() >= 1) || (m.cols() == 1 && m.rows() >= 1) ||
                                             (m.rows() == 0 && m.cols() == 0));
    if (!shape_ok) bad_dimension();
    // The loop below reads data() by linear index, which needs the elements to lie side by side.
    const matrix<int> c = m.contiguous();
    for (long i = 0; i < c.size(); ++i) {
        if (c.data()[i] < 1) bad_dimension();
        list.push_back(c.data()[i] - 1);
    }
}

// The parsed call. For a contraction both lists have the same length, and entry i of one is paired
// with entry i of the other.
struct tensor_args {
    enum form_kind { inner, outer, contraction } form = outer;
    std::vector<long> list_a, list_b;
    // 0 means the option was not given; a given value is at least the number of dimensions of A.
    long num_dims_a = 0;
};

// Reads the arguments after A and B from left to right: 'all', or up to two dimension lists, then
// optionally 'NumDimensionsA' with its value. The sizes da and db serve to check 'all' and the
// lower bound of the dimension count.
tensor_args read_arguments(const value_inputs& in, const std::vector<long>& da, const std::vector<long>& db) {
    tensor_args r;
    // Tracks what has been read, separately from the form: an empty list sets the state to
    // dimensions yet leaves the product an outer one.
    enum { none, all, dimensions } state = none;
    for (std::size_t i = 2; i < in.size(); ++i) {
        const za_obj& arg = *in[i];
        if (is_text(arg)) {
            std::string text;
            try {
                text = arg.as_string();
            } catch (const std::exception&) {
                msg::arg_error("字符型参数名称指定为 'all' 或 'NumDimensionsA'。");
            }
            if (pages::leading_part(text, "all")) {
                if (i != 2) msg::arg_error("指定 'all' 参数时，不可指定 A, B 的收缩维度。");
                // The inner product pairs elements by linear index, so the two size vectors must
                // be identical, not just the element counts.
                if (da != db) size_mismatch();
                state = all;
                continue;
            }
            if (!pages::leading_part(text, "NumDimensionsA")) msg::arg_error("字符型参数名称必须为 'all' 或 'NumDimensionsA'。");
            if (i + 1 == in.size())
                msg::arg_error("输入参数的数目不正确。指定 'NumDimensionsA' 选项参数后缺少对应值。");
            if (i + 2 < in.size())
                msg::arg_error("输入参数的数目不正确。'NumDimensionsA' 选项参数及其对应值应位于输入参数的最后。");
            long n = 0;
            try {
                n = in[i + 1]->as_int();
            } catch (const std::exception&) {
                // A failed conversion becomes -1, which the range test below rejects with the same
                // message as a number that is too small.
                n = -1;
            }
            if (n < static_cast<long>(da.size()))
                msg::arg_error("'NumDimensionsA' 的值必须为大于或等于第一个输入的维数的正整数。");
            r.num_dims_a = n;
            // The value at i + 1 has been used and is the last argument; going on would read it
            // again as a dimension list.
            break;
        }
        if (state == all) msg::arg_error("指定 'all' 参数时，不可指定 A, B 的收缩维度。");
        if (!r.list_a.empty() && !r.list_b.empty())
            msg::arg_error("输入参数的数目不正确。只能输入两个向量分别指定 A,B 收缩的维度，或者输入一个向量为 A,B 指定同一个收缩维度。");
        // An empty first list leaves list_a empty, so tensorprod(A,B,[],[]) passes through this
        // branch twice and ends with both lists empty.
        if (r.list_a.empty()) {
            append_dimension_numbers(r.list_a, arg);
        } else {
            append_dimension_numbers(r.list_b, arg);
            if (r.list_b.size() != r.list_a.size()) msg::arg_error("维度参数必须具有相同的长度。");
        }
        state = dimensions;
    }
    // A single list applies to both operands.
    if (!r.list_a.empty() && r.list_b.empty()) r.list_b = r.list_a;
    // With neither 'all' nor a nonempty list the form keeps its default, outer.
    if (state == all) r.form = tensor_args::inner;
    else if (state == dimensions && !r.list_a.empty()) r.form = tensor_args::contraction;
    return r;
}

// The free dimensions of one operand (ascending), appended to shape; duplicates in sorted refused.
void append_free(const std::vector<long>& dims, std::vector<long> sorted, std::vector<long>& shape,
                 std::vector<long>* free_axes) {
    // Sorting a private copy puts equal entries side by side and allows the binary search below;
    // the caller's list keeps its order, which defines the pairs. The list 2, 0, 2 becomes 0, 2, 2
    // and is refused.
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i] == sorted[i - 1]) bad_dimension();
    for (long k = 0; k < static_cast<long>(dims.size()); ++k) {
        if (std::binary_search(sorted.begin(), sorted.end(), k)) continue;
        shape.push_back(dims[static_cast<std::size_t>(k)]);
        if (free_axes) free_axes->push_back(k);
    }
}

// What contract needs to know. Pairs of size 1 are left out, so each index in pair_a and pair_b is
// a real dimension of its array.
struct contraction_plan {
    std::vector<long> shape;           // output dimensions
    std::vector<long> free_a, free_b;  // free dimensions of each operand, ascending
    std::vector<long> pair_a, pair_b;  // contracted pairs of size above 1, in argument order
    bool empty_sum = false;            // a contracted size is 0: the result is all zeros
};

// Checks the paired sizes and derives the output shape, free dimensions of A first, then those of
// B. For A 2x2x3x4 and B 4x2x3x4x2 with lists [2 3] and [5 3], the pairs have sizes 2 and 3, and
// the free sizes 2,4 and 4,2,4 give a 2x4x4x2x4 result.
contraction_plan plan_contraction(const std::vector<long>& da, const std::vector<long>& db, long num_dims_a,
                                  const std::vector<long>& list_a, const std::vector<long>& list_b) {
    contraction_plan p;
    const long na = static_cast<long>(da.size()), nb = static_cast<long>(db.size());
    for (std::size_t i = 0; i < list_a.size(); ++i) {
        const long a = list_a[i], b = list_b[i];
        if (num_dims_a > 0 && a + 1 > num_dims_a)
            msg::arg_error("当指定 'NumDimensionsA' 时，第一个输入的维度参数只能包含小于或等于 'NumDimensionsA' 值的维度。");
        // A dimension beyond its array has size 1.
        const long sa = a < na ? da[static_cast<std::size_t>(a)] : 1, sb = b < nb ? db[static_cast<std::size_t>(b)] : 1;
        // A sum over no terms is zero whatever the other sizes are, so this pair needs no further
        // comparison.
        if (sa == 0 || sb == 0) {
            p.empty_sum = true;
            continue;
        }
        if (sa != sb) size_mismatch();
        // Size 1 adds nothing to the sum. The skip also drops dimensions beyond the array, which
        // would otherwise index past the end of da or db in contract.
        if (sa == 1) continue;
        p.pair_a.push_back(a);
        p.pair_b.push_back(b);
    }
    append_free(da, list_a, p.shape, &p.free_a);
    // Highest contracted dimension of A, counted from one; it can exceed the number of dimensions
    // A has.
    const long largest = list_a.empty() ? 0 : *std::max_element(list_a.begin(), list_a.end()) + 1;
    const long target = std::max(num_dims_a, largest);
    // The number of output dimensions that belong to A once it is seen as having target
    // dimensions. For a 2x3 A with 'NumDimensionsA' 4 and dimension 2 contracted this is 3, so A
    // contributes 2,1,1.
    const long a_part = target - static_cast<long>(list_a.size());
    if (na < target)
        while (static_cast<long>(p.shape.size()) < a_part) p.shape.push_back(1);
    // Must follow the padding: the ones belong to A and have to stand before the sizes of B.
    append_free(db, list_b, p.shape, &p.free_b);
    // An array has at least two dimensions: a full contraction gives 1x1, and a single remaining
    // size n gives an nx1 column.
    if (p.shape.empty()) p.shape = {1, 1};
    if (p.shape.size() == 1) p.shape.push_back(1);
    return p;
}

// dst := src (column-major, dims) with its dimensions in the order perm.
template <class T> std::vector<T> permuted(const T* src, const std::vector<long>& dims, const std::vector<long>& perm) {
    // The order perm must name each dimension of dims exactly once; the walk below covers n
    // elements on that assumption.
    const long n = element_count(dims);
    std::vector<T> dst(static_cast<std::size_t>(n));
    bool identity = true;
    for (std::size_t k = 0; k < perm.size(); ++k) identity = identity && perm[k] == static_cast<long>(k);
    // An unchanged order is a straight copy. The test for n == 0 is also needed for the walk
    // below, where a run of length 0 would never advance i.
    if (identity || n == 0) {
        std::copy(src, src + n, dst.begin());
        return dst;
    }
    // Distance in the source between neighbours along each dimension: sizes 2,3,4 give strides
    // 1,2,6.
    std::vector<long> stride(dims.size(), 1);
    for (std::size_t k = 1; k < dims.size(); ++k) stride[k] = stride[k - 1] * dims[k - 1];
    const std::size_t r = perm.size();
    std::vector<long> size(r), step(r), sub(r, 0);
    for (std::size_t k = 0; k < r; ++k) {
        size[k] = dims[static_cast<std::size_t>(perm[k])];
        step[k] = stride[static_cast<std::size_t>(perm[k])];
    }
    // Walk the destination in order; the inner dimension is a strided run of the source.
    long offset = 0;
    for (long i = 0; i < n;) {
        const long run = size[0], s0 = step[0];
        const T* from = src + offset;
        for (long j = 0; j < run; ++j) dst[static_cast<std::size_t>(i + j)] = from[j * s0];
        i += run;
        // Counts up the outer subscripts like an odometer: a dimension that reaches its size is
        // rewound and the next one steps. For a 2x3 source in order (1,0) the first run reads
        // elements 0,2,4, then offset becomes 1 and the second reads 1,3,5.
        for (std::size_t k = 1; k < r; ++k) {
            offset += step[k];
            if (++sub[k] < size[k]) break;
            offset -= step[k] * size[k];
            sub[k] = 0;
        }
    }
    return dst;
}

// Reduces the contraction to one matrix product of size fa x k times k x fb. In the 2x2x3x4 by
// 4x2x3x4x2 example this is 8x6 times 6x32, and its 256 elements are the 2x4x4x2x4 result in
// column-major order, so no reordering follows.
template <class T> za_obj contract(const matrix<T>& a, const matrix<T>& b, const contraction_plan& p) {
    auto* result = new matrix<T>(p.shape);
    // The holder owns the new matrix from here on, so an exception in the steps below does not
    // leak it.
    za_obj holder(code_of<T>(), result);
    // Returns the array as constructed, which for an empty sum stands for zeros; gemm is not
    // called with a zero dimension.
    if (result->size() == 0 || p.empty_sum) return holder;
    const std::vector<long> &da = a.dim_vec(), &db = b.dim_vec();
    // Products start at 1, so when all pairs had size 1 the inner dimension is 1 and gemm forms an
    // outer product.
    long fa = 1, fb = 1, k = 1;
    for (long d : p.free_a) fa *= da[static_cast<std::size_t>(d)];
    for (long d : p.free_b) fb *= db[static_cast<std::size_t>(d)];
    for (long d : p.pair_a) k *= da[static_cast<std::size_t>(d)];
    // Size-1 dimensions do not move elements: only the free and the paired ones are permuted.
    std::vector<long> perm_a = p.free_a, perm_b = p.pair_b;
    // The pairs go last in A and first in B, in the same order on both sides. That makes column p
    // of A's matrix and row p of B's belong to the same contracted subscripts.
    perm_a.insert(perm_a.end(), p.pair_a.begin(), p.pair_a.end());
    perm_b.insert(perm_b.end(), p.free_b.begin(), p.free_b.end());
    // Appends the dimensions left out, so that permuted gets a full permutation. They have size 1,
    // so their place at the end changes no element's position.
    auto complete = [](std::vector<long> perm, const std::vector<long>& dims) {
        for (long d = 0; d < static_cast<long>(dims.size()); ++d)
            if (std::find(perm.begin(), perm.end(), d) == perm.end()) perm.push_back(d);
        return perm;
    };
    const std::vector<T> pa = permuted(a.data(), da, complete(perm_a, da));
    const std::vector<T> pb = permuted(b.data(), db, complete(perm_b, db));
    const int m = lapack::to_int(fa), n = lapack::to_int(fb), kk = lapack::to_int(k);
    lapack::gemm<T>(m, n, kk, pa.data(), std::max(1, m), pb.data(), std::max(1, kk), result->data(), std::max(1, m));
    return holder;
}

// Element i of A times element j of B lands at i + j * na: with two elements in A, a[1] * b[2]
// goes to position 5. The shape must hold na * nb elements.
template <class T> za_obj outer(const matrix<T>& a, const matrix<T>& b, std::vector<long> shape) {
    auto* result = new matrix<T>(shape);
    za_obj holder(code_of<T>(), result);
    const long na = a.size(), nb = b.size();
    T* r = result->data();
    for (long j = 0; j < nb; ++j)
        for (long i = 0; i < na; ++i) r[i + j * na] = a.data()[i] * b.data()[j];
    return holder;
}

// Sums the products without conjugating, so 1i with 1i gives -1. The loop runs over the size of a
// and reads b at the same index, which relies on the equal sizes checked in read_arguments. Empty
// operands give 0.
template <class T> za_obj inner_all(const matrix<T>& a, const matrix<T>& b) {
    T s(0);
    for (long i = 0; i < a.size(); ++i) s += a.data()[i] * b.data()[i];
    auto* r = new matrix<T>(1, 1);
    r->data()[0] = s;
    return za_obj(code_of<T>(), r);
}

}  // namespace

// Checks the operands, parses the options, computes in double or complex double and converts to
// the working type at the end. The sizes da and db are taken before the cast and describe both the
// checks and the result.
void builtin_tensorprod(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 2, 6, 1);
    check_tensor_operand(*in[0]);
    check_tensor_operand(*in[1]);
    const std::vector<long> da = getDimVec(in[0]), db = getDimVec(in[1]);
    const tensor_args args = read_arguments(in, da, db);
    const int code = pages::working_type(in[0]->type(), in[1]->type());
    const bool complex = code == ZA_COMPLEX_DOUBLE || code == ZA_COMPLEX_SINGLE;
    pages::value a = in[0], b = in[1];
    pages::cast_to(complex ? ZA_COMPLEX_DOUBLE : ZA_DOUBLE, a, b);
    za_obj result = with_floating_type(complex ? ZA_COMPLEX_DOUBLE : ZA_DOUBLE, [&]<class T>() {
        // The kernels index data() linearly, so both operands have to be contiguous and of the
        // same element type.
        const matrix<T> ma = a->payload<matrix<T>>().contiguous(), mb = b->payload<matrix<T>>().contiguous();
        if (args.form == tensor_args::inner) return inner_all(ma, mb);
        if (args.form == tensor_args::contraction)
            return contract(ma, mb, plan_contraction(da, db, args.num_dims_a, args.list_a, args.list_b));
        // Trailing ones fill A up to the requested count before B's sizes follow: 2x3 with count 3
        // and a 4x5 B give 2x3x1x4x5.
        std::vector<long> shape = da;
        while (static_cast<long>(shape.size()) < args.num_dims_a) shape.push_back(1);
        shape.insert(shape.end(), db.begin(), db.end());
        return outer(ma, mb, shape);
    });
    // Differs when the working type is single: the sums are already complete in double and are
    // rounded once here.
    if (result.type() != code) {
        std::shared_ptr<za_obj> narrowed = matrix_numeric_cast(std::make_shared<const za_obj>(std::move(result)), code);
        *out[0] = std::move(*narrowed);
    } else {
        *out[0] = std::move(result);
    }
}

const char* const tensorprod_help =
    "\ntensorprod 计算两个张量的张量积。\n\n"
    "    C = tensorprod(A,B,dimA,dimB) 返回张量 A 和 B 的张量积。\n"
    "    参数 dimA 和 dimB 是向量，用于指定要在 A 和 B 中收缩的维度。\n"
    "    输出张量的大小是 A 中未收缩维度的尺寸和 B 中未收缩维度的尺寸的拼接。\n\n"
    "    C = tensorprod(A,B,dim) 返回张量 A 和 B 的张量积。\n"
    "    参数 dim 是向量，表明张量 A 和 B 收缩相同的维度。\n"
    "    输出张量的大小是 A 中未收缩维度的尺寸和 B 中未收缩维度的尺寸的拼接。\n\n"
    "    C = tensorprod(A,B) 返回张量 A 和 B 的外积。\n"
    "    C = tensorprod(A,B) 等价于 C = tensorprod(A,B,[],[]) 和 C = tensorprod(A,B,[])。\n"
    "    输出张量的大小为[size(A) size(B)]。\n\n"
    "    C = tensorprod(A,B,\"all\") 返回张量 A 和 B 的内积。\n\n"
    "    C = tensorprod(___,'NumDimensionsA',ndimsA) 额外指定张量 A 的维度数。\n"
    "    例如，tensorprod(A,B,'NumDimensionsA',3) 计算张量 A 和 B 的外积，其中 A 总共有三个维度。\n\n"
    "示例：\n"
    "    A = ones(2,2,3,4);\n"
    "    B = ones(4,2,3,4,2);\n"
    "    C = tensorprod(A,B,[2 3],[5 3]);\n\n"
    "提示：\n"
    "    暂不支持 C = tensorprod(___,NumDimensionsA=ndimsA) 此种输入，\n"
    "    应指定为键值对输入形式，即 C = tensorprod(___,'NumDimensionsA',ndimsA)。\n";

}  // namespace zelv::internal

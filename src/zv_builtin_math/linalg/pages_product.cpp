// pagemtimes, pagemldivide and pagemrdivide: products and solves of paired pages.
#include <complex>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linalg/decompositions.hpp"
#include "linalg/decomp_support.hpp"
#include "linalg/mdivide.hpp"
#include "linalg/pages.hpp"
#include "linalg/transpose.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace pages {

namespace {

// Pages up to this order are multiplied by plain loops: a BLAS call costs more than the work.
constexpr long small_order = 4;

// The operand replaced by its page-wise (conjugate) transpose for option 1 (2).
void apply_option(int option, value& v) {
    // The caller's pointer is pointed at a new array and the original argument is not modified.
    // Option 0 costs no copy.
    if (option != 0) v = std::make_shared<const za_obj>(page_transposed(*v, option == 2));
}

// r := a * b for an m x k page and a k x n page, all column-major and contiguous.
template <class T> void multiply_page(const T* a, const T* b, T* r, long m, long k, long n) {
    // With no inner terms there is nothing to add, and r keeps its initial contents. The small
    // loop also relies on this exit, because it reads the first term before it loops.
    if (k == 0) return;
    if (m <= small_order && n <= small_order && k <= small_order) {
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < m; ++i) {
                T s = a[i] * b[j * k];
                for (long p = 1; p < k; ++p) s += a[i + p * m] * b[p + j * k];
                r[i + j * m] = s;
            }
        return;
    }
    const int im = lapack::to_int(m), ik = lapack::to_int(k), in = lapack::to_int(n);
    // BLAS requires leading dimensions of at least 1. The result has m rows like a, so lda serves
    // for both.
    const int lda = im > 0 ? im : 1, ldb = ik > 0 ? ik : 1;
    if (n == 1) lapack::gemv<T>(im, ik, a, lda, b, r);
    else lapack::gemm<T>(im, in, ik, a, lda, b, ldb, r, lda);
}

// Both operands must already have element type T, which the entry point ensures through cast_to.
// The page_walk supplies the output tail and then the page index of each operand for every output
// page.
template <class T> za_obj page_mtimes(const value& x, const value& y) {
    const matrix<T> a = x->payload<matrix<T>>().contiguous(), b = y->payload<matrix<T>>().contiguous();
    const std::vector<long> &da = a.dim_vec(), &db = b.dim_vec();
    // A 1x1 page scales the other operand's page, so the inner dimensions are compared only when
    // neither side is scalar.
    const bool fx = da[0] * da[1] == 1, fy = db[0] * db[1] == 1;
    if (!fx && !fy && da[1] != db[0])
        msg::arg_error("用于矩阵乘法的维度不正确。请检查并确保第一个数组中的列数与第二个数组中的行数匹配。");
    const page_walk walk(da, db, fx, fy);
    // A scalar page takes the shape of its partner: 1x1 times 3x4 gives 3x4. Otherwise 2x3 times
    // 3x4 gives 2x4 with k = 3.
    const long m = fx ? db[0] : da[0], n = fx ? db[1] : (fy ? da[1] : db[1]), k = da[1];
    std::vector<long> dims{m, n};
    dims.insert(dims.end(), walk.tail().begin(), walk.tail().end());
    auto* result = new matrix<T>(dims);
    za_obj holder(code_of<T>(), result);
    if (result->size() == 0) return holder;
    const long sa = da[0] * da[1], sb = db[0] * db[1], sr = m * n;
    const T *pa = a.data(), *pb = b.data();
    T* pr = result->data();
    // l counts the output pages while ia and ib select the operand pages. An operand page can come
    // up several times when its dimension is expanded, so the operands are only read here.
    walk.each([&](long l, long ia, long ib) {
        const T* ap = pa + ia * sa;
        const T* bp = pb + ib * sb;
        T* rp = pr + l * sr;
        if (fx) for (long i = 0; i < sr; ++i) rp[i] = ap[0] * bp[i];
        else if (fy) for (long i = 0; i < sr; ++i) rp[i] = ap[i] * bp[0];
        else multiply_page<T>(ap, bp, rp, m, k, n);
    });
    return holder;
}

// No conjugation here: the right division below needs the plain transpose for complex data too.
template <class T> matrix<T> plain_transpose(const matrix<T>& m) {
    matrix<T> t(m.cols(), m.rows());
    transpose_tiled<T>(m.rows(), m.cols(), m.data(), t.data());
    return t;
}

// X = A\B (left) or B/A page by page; a is the divisor, b the dividend.
template <class T> void page_divide(const value& av, const value& bv, bool left, value_outputs& out) {
    const matrix<T> a = av->payload<matrix<T>>().contiguous(), b = bv->payload<matrix<T>>().contiguous();
    const std::vector<long> &da = a.dim_vec(), &db = b.dim_vec();
    const bool sa = da[0] * da[1] == 1, sb = db[0] * db[1] == 1;
    // A scalar divisor fits any dividend, but a scalar dividend does not fit a matrix divisor, so
    // the reverse case is refused.
    if (sb && !sa) {
        if (left)
            msg::arg_error("用于矩阵左除的维度不正确。请检查并确保第一个数组中的行数与第二个数组中的行数匹配，或者输入的第一个数组为标量。");
        msg::arg_error("用于矩阵右除的维度不正确。请检查并确保第一个数组中的列数与第二个数组中的列数匹配，或者输入的第二个数组为标量。");
    }
    if (!sa && left && da[0] != db[0])
        msg::arg_error("用于矩阵左除的维度不正确。请检查并确保第一个数组中的行数与第二个数组中的行数匹配。");
    if (!sa && !left && da[1] != db[1])
        msg::arg_error("用于矩阵右除的维度不正确。请检查并确保第一个数组中的列数与第二个数组中的列数匹配。");
    // Only the divisor can count as scalar-paged. The dividend is passed as false even when it is
    // 1x1.
    const page_walk walk(da, db, sa, false);
    // Left division of a 4x2 B by a 4x3 A gives 3x2; right division of a 2x3 B by a 4x3 A gives
    // 2x4. With a scalar divisor X has the shape of B.
    const long m = sa ? db[0] : (left ? da[1] : db[0]), n = sa ? db[1] : (left ? db[1] : da[0]);
    std::vector<long> dims{m, n};
    dims.insert(dims.end(), walk.tail().begin(), walk.tail().end());
    auto* x = new matrix<T>(dims);
    *out[0] = za_obj(code_of<T>(), x);
    matrix<T>* rc = nullptr;
    if (out.size() == 2) {
        // The same list is reused with its first two entries set to 1, so the estimates keep the
        // expanded page dimensions of X.
        dims[0] = dims[1] = 1;
        rc = new matrix<T>(dims);
        *out[1] = za_obj(code_of<T>(), rc);
    }
    // An empty X can still have divisor pages whose estimates were asked for, so the walk is
    // skipped only when neither output needs it.
    const bool solve = x->size() > 0;
    if (!solve && !rc) return;
    const long size_a = da[0] * da[1], size_b = db[0] * db[1], size_x = m * n;
    T* px = x->data();
    T* prc = rc ? rc->data() : nullptr;
    walk.each([&](long l, long ia, long ib) {
        const T* ap = a.data() + ia * size_a;
        const T* bp = b.data() + ib * size_b;
        matrix<T> apage = page_matrix(ap, da[0], da[1]);
        if (!left) apage = plain_transpose(apage);
        // Must come before the solve, which takes apage by move.
        if (prc) prc[l] = T(rcond_of(apage));
        if (!solve) return;
        T* xp = px + l * size_x;
        // A scalar divisor needs no solver: each element of the page is divided by it.
        if (sa) {
            for (long i = 0; i < size_x; ++i) xp[i] = bp[i] / ap[0];
            return;
        }
        matrix<T> bpage = page_matrix(bp, db[0], db[1]);
        if (!left) bpage = plain_transpose(bpage);
        const matrix<T> s = dense_solve<T>(std::move(apage), std::move(bpage)).contiguous();
        // The left solution already has the shape of X and is copied as it stands; the right one
        // is n x m and is transposed into place.
        if (left) std::copy(s.data(), s.data() + size_x, xp);
        else transpose_tiled<T>(s.rows(), s.cols(), s.data(), xp);
    });
}

// Brings both argument orders to one form, with a as the divisor: left calls pass A, option, B and
// right calls pass B, A, option. The option applies to the divisor alone.
void page_divide_entry(value_inputs& in, value_outputs& out, bool left) {
    check_decomp_counts(in, out, 2, 3, 2);
    const std::size_t n = in.size();
    value a = left ? in[0] : in[1], b = left ? in[n - 1] : in[0];
    if (n == 3) {
        std::string text;
        try {
            text = in[left ? 1 : 2]->as_string();
        } catch (const std::invalid_argument&) {
            msg::arg_error("字符类型输入参数的选项必须为 'transpose'、'ctranspose' 或 'none'。");
        }
        // Done before the sizes are checked, so page_divide compares the dimensions of the already
        // transposed divisor.
        apply_option(transpose_option(text), a);
    }
    const int code = working_type(a->type(), b->type());
    cast_to(code, a, b);
    with_floating_type(code, [&]<class T>() { page_divide<T>(a, b, left, out); });
}

}  // namespace

}  // namespace pages

void builtin_pagemtimes(value_inputs& in, value_outputs& out) {
    const std::size_t n = in.size();
    check_decomp_counts(in, out, 2, 4, 1);
    // The count check lets through two to four inputs, but options are accepted only as a pair, so
    // three is refused separately.
    if (n == 3) msg::arg_error("输入参数的数目不正确。请指定两个或四个输入参数。");
    pages::value x = in[0], y = in[1];
    if (n == 4) {
        std::string tx, ty;
        try {
            tx = in[1]->as_string();
            ty = in[3]->as_string();
        } catch (const std::invalid_argument&) {
            msg::arg_error("选项必须为 'transpose'、'ctranspose' 或 'none'。");
        }
        // With four inputs in[1] is the first option, so the second operand moves to in[2]. Both
        // options are read before either operand is transposed.
        y = in[2];
        pages::apply_option(pages::transpose_option(tx), x);
        pages::apply_option(pages::transpose_option(ty), y);
    }
    // Transposing keeps the element type, so the common type can be settled afterwards.
    const int code = pages::working_type(x->type(), y->type());
    pages::cast_to(code, x, y);
    *out[0] = with_floating_type(code, [&]<class T>() { return pages::page_mtimes<T>(x, y); });
}

void builtin_pagemldivide(value_inputs& in, value_outputs& out) { pages::page_divide_entry(in, out, true); }
void builtin_pagemrdivide(value_inputs& in, value_outputs& out) { pages::page_divide_entry(in, out, false); }

const char* const pagemtimes_help =
    "\npagemtimes 按页矩阵乘法。\n\n"
    "    Z = pagemtimes(X,Y) 计算 N 维数组 X 与 Y 对应页的矩阵乘积：每一页 Z(:,:,i) = X(:,:,i) * Y(:,:,i)。\n"
    "    前两个维度以外的维度按隐式扩展配对。\n"
    "    Z = pagemtimes(X,transpX,Y,transpY) 先按选项转置 X 或 Y 的每一页，两个选项必须同时给出：\n"
    "        'none'        不转置（默认）\n"
    "        'transpose'   转置该输入的每一页\n"
    "        'ctranspose'  复共轭转置该输入的每一页\n\n"
    "示例：\n    a = rand(2,2,2); b = rand(2,2,2); c = pagemtimes(a,'transpose',b,'none')\n";
const char* const pagemldivide_help =
    "\npagemldivide 矩阵按页左除。\n\n"
    "    X = pagemldivide(A,B) 对每一页求解 X(:,:,i) = A(:,:,i) \\ B(:,:,i)，前两个维度以外的维度按隐式扩展配对。\n"
    "    X = pagemldivide(A,transpA,B) 先按选项处理 A 的每一页：'none'（默认，不转置）、'transpose'（转置）\n"
    "    或 'ctranspose'（复共轭转置）。\n"
    "    [X,rcondA] = pagemldivide(___) 同时返回 rcondA，rcondA(1,1,i) 是 A(:,:,i) 的条件数倒数。\n\n"
    "示例：\n    A = rand(2,2,2); B = rand(2,2,2);\n    X = pagemldivide(A,B)\n";
const char* const pagemrdivide_help =
    "\npagemrdivide 矩阵按页右除。\n\n"
    "    X = pagemrdivide(B,A) 对每一页求解 X(:,:,i) = B(:,:,i) / A(:,:,i)，前两个维度以外的维度按隐式扩展配对。\n"
    "    X = pagemrdivide(B,A,transpA) 先按选项处理 A 的每一页：'none'（默认，不转置）、'transpose'（转置）\n"
    "    或 'ctranspose'（复共轭转置）。\n"
    "    [X,rcondA] = pagemrdivide(___) 同时返回 rcondA，rcondA(1,1,i) 是 A(:,:,i) 的条件数倒数。\n\n"
    "示例：\n    A = rand(2,2,2); B = rand(2,2,2);\n    X = pagemrdivide(B,A)\n";

}  // namespace zelv::internal

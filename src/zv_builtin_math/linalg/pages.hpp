#pragma once
// The page-wise builtins: an N-dimensional array as a stack of matrices (pages) over its first
// two dimensions. One walk pairs the pages of two operands under implicit expansion of the
// dimensions beyond the first two.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/decompositions.hpp"

#define ZV_PAGE_BUILTINS(X)                                                                                  \
    X(pagetranspose) X(pagectranspose) X(pagemtimes) X(pagemldivide) X(pagemrdivide) X(pageinv) X(pagesvd) \
        X(pagenorm) X(tensorprod)

namespace zelv::internal {

#define ZV_PAGE_DECLARE(name)                                   \
    void builtin_##name(value_inputs& in, value_outputs& out); \
    extern const char* const name##_help;
ZV_PAGE_BUILTINS(ZV_PAGE_DECLARE)
#undef ZV_PAGE_DECLARE

namespace pages {

using value = std::shared_ptr<const za_obj>;

// text is a leading part of word (the empty text included), case-sensitive.
bool leading_part(const std::string& text, const char* word);

// Product of dims[from], dims[from + 1], ...: the page count for from = 2.
long product_from(const std::vector<long>& dims, std::size_t from);

// Working type of two operands: codes 9-12 only ("数据类型无效。输入数组必须为双精度或单精度。"),
// complex double with single gives complex single, otherwise the larger code.
int working_type(int a, int b);
// a and b converted to code (shared when they have it already).
void cast_to(int code, value& a, value& b);

// The two operands' page layout: dimension vectors extended with 1s to one length, the
// output's dimensions from the third on, and the page of each operand serving output page l.
class page_walk {
public:
    // x, y: the operands' dimensions; scalar_x / scalar_y: the operand's pages hold one element;
    // when only one does, the output takes the other's page dimensions, and each of the scalar
    // operand's must be 1 or the other's.
    page_walk(std::vector<long> x, std::vector<long> y, bool scalar_x = false, bool scalar_y = false);
    const std::vector<long>& tail() const { return tail_; }
    long count() const { return count_; }
    // Visits (output page, page of x, page of y) in output order.
    template <class F> void each(F&& f) const {
        std::vector<long> sub(tail_.size(), 0);
        long px = 0, py = 0;
        for (long l = 0; l < count_; ++l) {
            f(l, px, py);
            for (std::size_t k = 0; k < tail_.size(); ++k) {
                px += sx_[k];
                py += sy_[k];
                if (++sub[k] < tail_[k]) break;
                px -= sx_[k] * tail_[k];
                py -= sy_[k] * tail_[k];
                sub[k] = 0;
            }
        }
    }

private:
    std::vector<long> tail_, sx_, sy_;
    long count_ = 0;
};

// 0 none, 1 transpose, 2 conjugate transpose: the empty text or a leading part of "transpose",
// else of "ctranspose", else of "none" (case-sensitive); otherwise
// "选项必须为 'transpose'、'ctranspose' 或 'none'。".
int transpose_option(const std::string& text);

// Every page of v transposed (conjugated with conjugate) for the dense, string, cell and
// struct types; "不支持 %s 类型的输入。" for the others.
za_obj page_transposed(const za_obj& v, bool conjugate);

// A fresh rows x cols array holding the elements at p.
template <class T> matrix<T> page_matrix(const T* p, long rows, long cols) {
    matrix<T> m(rows, cols);
    std::copy(p, p + rows * cols, m.data());
    return m;
}

// rcond of one page, through the builtin.
template <class T> lapack::real_t<T> rcond_of(const matrix<T>& page) {
    value_inputs in{std::make_shared<const za_obj>(linalg::code_of<T>(), new matrix<T>(page))};
    value_outputs out{std::make_shared<za_obj>()};
    builtin_rcond(in, out);
    return out[0]->payload<matrix<lapack::real_t<T>>>()[0];
}

}  // namespace pages

}  // namespace zelv::internal

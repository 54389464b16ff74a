// The decompositions over the four element types, checked through their residuals and shapes:
// the result types, the full and economy shapes, and the eigen data that the matrix power reads.
#include <complex>
#include <vector>

#include "linalg/eigen.hpp"
#include "linalg_support.hpp"

namespace linalg_test {
namespace {

// Maps std::complex<R> to R and leaves other types alone, so complex_v<T> is true just when the
// mapping changes T: cf maps to float and gives true, double maps to itself and gives false.
template <class T> struct real_of { using type = T; };
template <class R> struct real_of<std::complex<R>> { using type = R; };
template <class T> constexpr bool complex_v = !std::is_same_v<T, typename real_of<T>::type>;

// Any floating value as a complex double array, for residuals across real and complex results.
matrix<cd> widened(const za_obj& v) {
    matrix<cd> r;
    // X appears in no parameter of the lambda and cannot be deduced, which is why the cases below
    // name it through operator().
    auto copy = [&]<class X>() {
        const auto& m = m_of<X>(v);
        r = matrix<cd>(m.rows(), m.cols());
        // Linear indexing keeps the element order. Float to double is exact and real values get a
        // zero imaginary part, so widening adds no error to a residual.
        for (long i = 0; i < m.size(); ++i) r[i] = cd(m(i));
    };
    switch (v.type()) {
    case zelv::ZA_DOUBLE: copy.template operator()<double>(); break;
    case zelv::ZA_SINGLE: copy.template operator()<float>(); break;
    case zelv::ZA_COMPLEX_DOUBLE: copy.template operator()<cd>(); break;
    case zelv::ZA_COMPLEX_SINGLE: copy.template operator()<cf>(); break;
    default: ADD_FAILURE() << "not floating: " << v.type();
    }
    return r;
}

// The conjugate matters for cd and cf: U*S*V' rebuilds A with the conjugate transpose, not with
// the plain one.
matrix<cd> adjoint(const matrix<cd>& m) {
    matrix<cd> r(m.cols(), m.rows());
    for (long j = 0; j < m.cols(); ++j)
        for (long i = 0; i < m.rows(); ++i) r(j, i) = std::conj(m(i, j));
    return r;
}

// The builtin fills objects that already exist, and the size of out is how it learns the number of
// outputs asked for. For qr that number chooses between the two-factor and the pivoted form.
std::vector<std::shared_ptr<za_obj>> run(const char* name, std::vector<value> in, std::size_t outputs) {
    std::vector<std::shared_ptr<za_obj>> out;
    for (std::size_t i = 0; i < outputs; ++i) out.push_back(std::make_shared<za_obj>());
    zelv::lookup_builtin_function(name)(in, out);
    return out;
}

std::string shape(const za_obj& v) {
    const matrix<cd> m = widened(v);
    return std::to_string(m.rows()) + "x" + std::to_string(m.cols());
}

template <class T> class Decomposition : public StreamCapture {
protected:
    static constexpr int code = zelv::matrix_elem_traits<T>::code;
    static constexpr int real_code = zelv::matrix_elem_traits<typename real_of<T>::type>::code;
    // The tests multiply this by 100, so the limits are 2e-3 for float-based types and 1e-10 for
    // double-based ones, relative to the largest reference element or to 1 if that is larger.
    static constexpr double tol = std::is_same_v<typename real_of<T>::type, float> ? 2e-5 : 1e-12;
};

using element_types = ::testing::Types<double, float, cd, cf>;
TYPED_TEST_SUITE(Decomposition, element_types);

TYPED_TEST(Decomposition, InverseTimesMatrixIsIdentity) {
    const value a = pseudo_random<TypeParam>(6, 6, 3);
    const auto x = call("inv", {a});
    // The fixture's base depends on the type parameter, so its members must be reached through
    // this->.
    ASSERT_EQ(x->type(), this->code);
    matrix<cd> id(6, 6);
    // Only the diagonal is written; the zeros elsewhere come from the matrix constructor.
    for (long i = 0; i < 6; ++i) id(i, i) = 1;
    EXPECT_LT(relative_gap(naive_product(widened(*a), widened(*x)), id), this->tol * 100);
}

TYPED_TEST(Decomposition, SingularValueShapesAndResiduals) {
    struct Case { long rows, cols; std::vector<value> options; const char* u; const char* s; const char* v; };
    const value econ = std::make_shared<const za_obj>("econ");
    const value zero = scalar(0.0);
    // The text option "econ" trims tall and wide inputs alike, while the number 0 trims a tall
    // input only: 5x7 with 0 keeps S at 5x7 and V at 7x7, but with "econ" S is 5x5 and V is 7x5.
    const Case cases[] = {
        {7, 5, {}, "7x7", "7x5", "5x5"},
        {7, 5, {econ}, "7x5", "5x5", "5x5"},
        {5, 7, {econ}, "5x5", "5x5", "7x5"},
        {7, 5, {zero}, "7x5", "5x5", "5x5"},
        {5, 7, {zero}, "5x5", "5x7", "7x7"},
        // past 100 rows or columns: divide and conquer
        {101, 3, {}, "101x101", "101x3", "3x3"},
        {3, 101, {econ}, "3x3", "3x3", "101x3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
        const value a = pseudo_random<TypeParam>(c.rows, c.cols, 5);
        std::vector<value> in{a};
        in.insert(in.end(), c.options.begin(), c.options.end());
        const auto out = run("svd", in, 3);
        EXPECT_EQ(out[0]->type(), this->code);
        // Singular values are real, so S has the real type of the same precision even for complex
        // input: cf gives a single S.
        EXPECT_EQ(out[1]->type(), this->real_code);
        EXPECT_EQ(out[2]->type(), this->code);
        EXPECT_EQ(shape(*out[0]), c.u);
        EXPECT_EQ(shape(*out[1]), c.s);
        EXPECT_EQ(shape(*out[2]), c.v);
        // The full and the economy forms must both give back A, since the trimmed columns of U or
        // V meet only zeros of S. For 7x5 "econ" the product is 7x5 times 5x5 times 5x5.
        const matrix<cd> usv = naive_product(naive_product(widened(*out[0]), widened(*out[1])), adjoint(widened(*out[2])));
        EXPECT_LT(relative_gap(usv, widened(*a)), this->tol * 100);
        // The values alone agree with the decomposition's diagonal.
        const auto s = call("svd", in);
        const matrix<cd> sv = widened(*s), sd = widened(*out[1]);
        for (long i = 0; i < sv.rows(); ++i) EXPECT_NEAR(std::abs(sv(i) - sd(i, i)), 0, this->tol * 100);
    }
    EXPECT_EQ(streams().out, "");
}

TYPED_TEST(Decomposition, QrShapesAndResiduals) {
    struct Case { long rows, cols; std::size_t outputs; bool econ; const char* q; const char* r; };
    // The economy form cuts the inner size to min(rows, cols): 7x4 gives a 7x4 Q and a 4x4 R. A
    // 4x7 input already has inner size 4, so its factors are 4x4 and 4x7.
    const Case cases[] = {
        {7, 4, 2, false, "7x7", "7x4"}, {7, 4, 2, true, "7x4", "4x4"}, {4, 7, 2, true, "4x4", "4x7"},
        {7, 4, 3, false, "7x7", "7x4"}, {4, 7, 3, true, "4x4", "4x7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols) + (c.econ ? " econ" : ""));
        const value a = pseudo_random<TypeParam>(c.rows, c.cols, 7);
        std::vector<value> in{a};
        if (c.econ) in.push_back(std::make_shared<const za_obj>("econ"));
        const auto out = run("qr", in, c.outputs);
        EXPECT_EQ(out[0]->type(), this->code);
        EXPECT_EQ(out[1]->type(), this->code);
        EXPECT_EQ(shape(*out[0]), c.q);
        EXPECT_EQ(shape(*out[1]), c.r);
        const matrix<cd> r = widened(*out[1]);
        // Entries below the diagonal must be exact zeros, with no tolerance. LAPACK's QR stores
        // its reflectors there, so an R copied out without clearing them fails here.
        for (long j = 0; j < r.cols(); ++j)
            for (long i = j + 1; i < r.rows(); ++i) EXPECT_EQ(r(i, j), cd(0));
        matrix<cd> target = widened(*a);
        if (c.outputs == 3) {
            EXPECT_EQ(out[2]->type(), zelv::ZA_DOUBLE);
            // The third output is a column permutation in matrix form, so the identity becomes A*P
            // = Q*R. It is a real double matrix whatever the element type of A.
            target = naive_product(target, widened(*out[2]));
        }
        EXPECT_LT(relative_gap(naive_product(widened(*out[0]), r), target), this->tol * 100);
    }
}

// What the matrix power relies on: jobs (N, V) give V and D with A*V = V*D, real types exactly
// when every eigenvalue is real.
TYPED_TEST(Decomposition, StandardEigenDataOfEachBranch) {
    using T = TypeParam;
    struct Case { value a; bool real_result; };
    // Elements are column-major. The first matrix is symmetric; the second is [0 1; -1 0] with
    // eigenvalues i and -i; the third is [1 2; 0 3], nonsymmetric with the real eigenvalues 1 and
    // 3; the last is a general one with complex pairs. For complex T every case expects a complex
    // result.
    const Case cases[] = {
        {mat<T>(3, 3, {T(4), T(1), T(2), T(1), T(3), T(0), T(2), T(0), T(5)}), !complex_v<T>},
        {mat<T>(2, 2, {T(0), T(-1), T(1), T(0)}), false},
        {mat<T>(2, 2, {T(1), T(0), T(2), T(3)}), !complex_v<T>},
        {pseudo_random<T>(9, 9, 11), false},
    };
    for (const Case& c : cases) {
        za_obj e, v, d, w;
        const int info = zelv::internal::eig_standard<T>(*c.a, e, v, d, w, 'N', 'V');
        EXPECT_EQ(info, 0);
        if (c.real_result) {
            EXPECT_EQ(d.type(), this->code);
            EXPECT_EQ(v.type(), this->code);
        } else {
            // Leans on the order of the type codes: both complex codes are at or above
            // ZA_COMPLEX_DOUBLE, the real ones below it.
            EXPECT_GE(d.type(), zelv::ZA_COMPLEX_DOUBLE);
        }
        const matrix<cd> am = widened(*c.a), vm = widened(v), dm = widened(d);
        // Comparing A*V with V*D holds for any order of the eigenvalues and any scaling of the
        // vectors, so the test fixes neither. D has to be a full diagonal matrix, not a vector.
        EXPECT_LT(relative_gap(naive_product(am, vm), naive_product(vm, dm)), this->tol * 100);
    }
}

}  // namespace
}  // namespace linalg_test

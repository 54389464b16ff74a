// max(A, B) and min(A, B) with a sparse operand: a table of pairs with their result class,
// entry count and values, each also checked against the same call on the dense forms; a sweep
// of every arrangement, element class and comparator against the dense forms with the layout of
// each result checked; the room of results whose size dwarfs their entries; operands with stored
// zeros, free slots or rows out of order; the output slot; the refusals.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "arith_support.hpp"
#include "logical/logical_support.hpp"

namespace {

using namespace arith_test;
using cd = std::complex<double>;
using cf = std::complex<float>;

const double nan = std::numeric_limits<double>::quiet_NaN();
const float nanf = std::numeric_limits<float>::quiet_NaN();

using logical_test::entry;
using zelv::internal::elementwise_execution;
using zelv::internal::elementwise_execution_scope;

// A sparse matrix of the given entries, listed column by column; stored zeros stay stored and
// rows stay in the order given.
template <class T> value sp(long rows, long cols, std::vector<entry<T>> entries) {
    return logical_test::sparse<T>(rows, cols, std::move(entries));
}

// A dense complex matrix of the elements in column-major order.
template <class T> value cmat(long rows, long cols, std::initializer_list<T> v) {
    zelv::matrix<T> m(rows, cols);
    long i = 0;
    for (const T& x : v) m[i++] = x;
    return from_matrix(std::move(m));
}

bool is_sparse(const za_obj& v) { return v.type() >= zelv::ZA_SPARSE_DOUBLE && v.type() <= zelv::ZA_SPARSE_LOGICAL; }

template <class T> bool is_zero(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return !v;
    else return v == T(0);
}

// Faults of a sparse result's layout: a column end that is not the next start, rows that do not
// ascend or lie outside, a stored zero.
template <class T> std::string layout_of(const za_obj& v) {
    const auto& m = v.payload<zelv::sparse_matrix<T>>();
    std::string faults;
    for (long j = 0; j < m.cols(); ++j) {
        if (m.jce()[j] != m.jc()[j + 1]) faults += " unpacked column " + std::to_string(j);
        for (long k = m.jc()[j]; k < m.jc()[j + 1]; ++k) {
            if (k > m.jc()[j] && m.ir()[k] <= m.ir()[k - 1]) faults += " rows out of order in column " + std::to_string(j);
            if (m.ir()[k] < 0 || m.ir()[k] >= m.rows()) faults += " row outside";
            if (is_zero(m.pr()[k])) faults += " stored zero";
        }
    }
    return faults;
}

template <class F> auto by_sparse_type(const za_obj& v, F&& f) {
    switch (v.type()) {
    case zelv::ZA_SPARSE_DOUBLE: return f(v.payload<zelv::sparse_matrix<double>>());
    case zelv::ZA_SPARSE_SINGLE: return f(v.payload<zelv::sparse_matrix<float>>());
    case zelv::ZA_SPARSE_COMPLEX_DOUBLE: return f(v.payload<zelv::sparse_matrix<cd>>());
    case zelv::ZA_SPARSE_COMPLEX_SINGLE: return f(v.payload<zelv::sparse_matrix<cf>>());
    default: return f(v.payload<zelv::sparse_matrix<bool>>());
    }
}

std::string layout(const za_obj& v) {
    return by_sparse_type(v, [&](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        using T = std::decay_t<decltype(m.pr()[0])>;
        static_assert(std::is_same_v<M, zelv::sparse_matrix<T>>);
        return layout_of<T>(v);
    });
}

long nnz(const za_obj& v) {
    return by_sparse_type(v, [](const auto& m) { return m.nnz(); });
}

// The dense form of a sparse operand; a dense operand stays as it is.
value dense_form(const value& v) {
    if (!is_sparse(*v)) return v;
    return by_sparse_type(*v, [](const auto& m) { return from_matrix(m.to_full()); });
}

std::vector<value> with_options(const value& a, const value& b, const std::vector<const char*>& options) {
    std::vector<value> in{a, b};
    for (const char* o : options) in.push_back(chars(o));
    return in;
}

// A sparse result holds no zero, so a kept -0 (or a complex zero with signed parts) reads as 0.
std::string unsigned_zeros(const std::string& elements) {
    std::string out, token;
    std::istringstream in(elements);
    while (in >> token) {
        if (token == "-0") token = "0";
        else if (token == "(-0,0)" || token == "(0,-0)" || token == "(-0,-0)") token = "(0,0)";
        out += (out.empty() ? "" : " ") + token;
    }
    return out;
}

// The sparse result must be well formed and hold the values of the same call on the dense forms.
std::shared_ptr<za_obj> expect_as_dense(const char* kind, const value& a, const value& b,
                                        const std::vector<const char*>& options) {
    const auto got = call(kind, with_options(a, b, options));
    EXPECT_TRUE(is_sparse(*got)) << "type " << got->type();
    if (!is_sparse(*got)) return got;
    EXPECT_EQ(layout(*got), "");
    const auto reference = call(kind, with_options(dense_form(a), dense_form(b), options));
    const value full = dense_form(got);
    EXPECT_EQ(full->type(), reference->type());
    EXPECT_EQ(dims_text(*full), dims_text(*reference));
    EXPECT_EQ(unsigned_zeros(text(*full)), unsigned_zeros(text(*reference)));
    return got;
}

// The call on one thread and on a team: the same entries, each as on the dense forms.
void team_matches_one_thread(const char* kind, const value& a, const value& b, const std::vector<const char*>& options) {
    std::shared_ptr<za_obj> one;
    {
        elementwise_execution_scope mode(elementwise_execution::serial);
        one = expect_as_dense(kind, a, b, options);
    }
    elementwise_execution_scope mode(elementwise_execution::parallel);
    const auto team = expect_as_dense(kind, a, b, options);
    EXPECT_EQ(nnz(*team), nnz(*one));
    EXPECT_EQ(text(*dense_form(team)), text(*dense_form(one)));
}

const std::vector<const char*> none = {};
const std::vector<const char*> inc = {"includenan"};
const std::vector<const char*> abs_ = {"ComparisonMethod", "abs"};
const std::vector<const char*> real_ = {"ComparisonMethod", "real"};

TEST(SparseMinMax, ResultsOfEachArrangementAndClass) {
    struct Case {
        const char* kind;
        value a;
        value b;
        std::vector<const char*> options;
        int code;
        const char* dims;
        long entries;
        const char* full;
    };
    const value s22 = sp<double>(2, 2, {{0, 0, 1.0}, {1, 1, -3.0}});
    const Case cases[] = {
        // Sparse with a scalar: only the entries can be stored when the scalar meets 0 as 0.
        {"max", s22, scalar(0.0), none, zelv::ZA_SPARSE_DOUBLE, "2x2", 1, "1 0 0 0"},
        {"min", s22, scalar(0.0), none, zelv::ZA_SPARSE_DOUBLE, "2x2", 1, "0 0 0 -3"},
        {"max", sp<double>(2, 2, {}), scalar(3.0), none, zelv::ZA_SPARSE_DOUBLE, "2x2", 4, "3 3 3 3"},
        {"min", scalar(-0.0), s22, none, zelv::ZA_SPARSE_DOUBLE, "2x2", 1, "0 0 0 -3"},
        // NaN loses unless included; included it is stored.
        {"max", sp<double>(1, 2, {{0, 0, nan}}), sp<double>(1, 2, {{0, 0, 1.0}}), none, zelv::ZA_SPARSE_DOUBLE, "1x2", 1,
         "1 0"},
        {"max", sp<double>(1, 2, {{0, 0, nan}}), sp<double>(1, 2, {{0, 0, 1.0}}), inc, zelv::ZA_SPARSE_DOUBLE, "1x2", 1,
         "nan 0"},
        {"min", sp<double>(1, 2, {{0, 1, nan}}), sp<double>(1, 2, {}), inc, zelv::ZA_SPARSE_DOUBLE, "1x2", 1, "0 nan"},
        // A column against a row broadcasts both; a one-row NaN column fills its whole column.
        {"max", sp<double>(3, 1, {{0, 0, 1.0}, {2, 0, 2.0}}), sp<double>(1, 2, {{0, 1, 5.0}}), none,
         zelv::ZA_SPARSE_DOUBLE, "3x2", 5, "1 0 2 5 5 5"},
        {"max", sp<double>(1, 2, {{0, 0, nan}}), sp<double>(2, 2, {{1, 1, 4.0}}), inc, zelv::ZA_SPARSE_DOUBLE, "2x2", 3,
         "nan nan 0 4"},
        {"min", sp<double>(2, 2, {{0, 1, -1.0}}), sp<double>(1, 1, {{0, 0, 2.0}}), none, zelv::ZA_SPARSE_DOUBLE, "2x2",
         1, "0 0 -1 0"},
        // Dense operands: a column serving every result column, a row, a full matrix.
        {"max", mat<double>(2, 1, {-1.0, 2.0}), sp<double>(2, 2, {{0, 1, 3.0}}), none, zelv::ZA_SPARSE_DOUBLE, "2x2",
         3, "0 2 3 2"},
        {"min", sp<double>(2, 2, {{0, 0, -5.0}, {1, 1, 7.0}}), mat<double>(1, 2, {1.0, -2.0}), none,
         zelv::ZA_SPARSE_DOUBLE, "2x2", 3, "-5 0 -2 -2"},
        {"max", sp<double>(2, 2, {{1, 0, 4.0}}), mat<double>(2, 2, {1.0, 2.0, -3.0, 0.0}), none,
         zelv::ZA_SPARSE_DOUBLE, "2x2", 2, "1 4 0 0"},
        // Single: compared in their own types, the kept value rounded; 1e-50 becomes 0.
        {"min", sp<float>(1, 2, {{0, 0, -1.0f}, {0, 1, 2.0f}}), mat<double>(1, 2, {0.5, -3.0}), none,
         zelv::ZA_SPARSE_SINGLE, "1x2", 2, "-1 -3"},
        {"max", sp<double>(1, 2, {{0, 0, 1e-50}}), sp<float>(1, 2, {}), none, zelv::ZA_SPARSE_SINGLE, "1x2", 0, "0 0"},
        {"max", mat<double>(1, 2, {1e300, 0.25}), sp<float>(1, 2, {{0, 1, 0.5f}}), none, zelv::ZA_SPARSE_SINGLE, "1x2",
         2, "inf 0.5"},
        // Complex: magnitude, then phase angle; the real partner counts as x + 0i.
        {"max", sp<cd>(1, 2, {{0, 0, {0.0, 1.0}}}), scalar(1.0), none, zelv::ZA_SPARSE_COMPLEX_DOUBLE, "1x2", 2,
         "(0,1) (1,0)"},
        {"min", cplx(0.0, -2.0), sp<double>(1, 3, {{0, 0, 1.0}, {0, 2, -3.0}}), none, zelv::ZA_SPARSE_COMPLEX_DOUBLE,
         "1x3", 2, "(1,0) (0,0) (0,-2)"},
        {"max", sp<double>(1, 2, {{0, 0, 2.0}}), sp<cf>(1, 2, {{0, 0, {0.0f, 1.0f}}}), none,
         zelv::ZA_SPARSE_COMPLEX_SINGLE, "1x2", 1, "(2,0) (0,0)"},
        {"max", sp<float>(1, 1, {{0, 0, -1.0f}}), sp<cd>(1, 1, {}), none, zelv::ZA_SPARSE_COMPLEX_SINGLE, "1x1", 1,
         "(-1,0)"},
        {"min", sp<cd>(1, 2, {{0, 0, {1.0, 5.0}}}), sp<cd>(1, 2, {{0, 0, {1.0, -2.0}}}), real_,
         zelv::ZA_SPARSE_COMPLEX_DOUBLE, "1x2", 1, "(1,-2) (0,0)"},
        {"max", cmat<cf>(1, 1, {cf(1e-30f, 0.0f)}), sp<cd>(1, 1, {{0, 0, {1e-50, 0.0}}}), none,
         zelv::ZA_SPARSE_COMPLEX_SINGLE, "1x1", 1, "(1e-30,0)"},
        {"min", cmat<cf>(1, 1, {cf(1e-30f, 0.0f)}), sp<cd>(1, 1, {{0, 0, {1e-50, 0.0}}}), none,
         zelv::ZA_SPARSE_COMPLEX_SINGLE, "1x1", 0, "(0,0)"},
        // The 'abs' method.
        {"max", sp<double>(1, 2, {{0, 0, -3.0}, {0, 1, 1.0}}), scalar(2.0), abs_, zelv::ZA_SPARSE_DOUBLE, "1x2", 2,
         "-3 2"},
        {"min", sp<double>(1, 2, {{0, 0, -3.0}}), scalar(3.0), abs_, zelv::ZA_SPARSE_DOUBLE, "1x2", 1, "3 0"},
        // Logical pairs give logical results: max is OR, min is AND, whatever the options.
        {"max", sp<bool>(1, 2, {{0, 0, true}}), sp<bool>(1, 2, {}), none, zelv::ZA_SPARSE_LOGICAL, "1x2", 1, "1 0"},
        {"min", sp<bool>(1, 3, {{0, 0, true}, {0, 1, true}}), sp<bool>(1, 3, {{0, 0, true}, {0, 2, true}}), inc,
         zelv::ZA_SPARSE_LOGICAL, "1x3", 1, "1 0 0"},
        {"max", mat<bool>(2, 1, {true, false}), sp<bool>(1, 2, {{0, 1, true}}), abs_, zelv::ZA_SPARSE_LOGICAL, "2x2", 3,
         "1 0 1 1"},
        // A logical meets a number as 0 or 1 and takes the number's class.
        {"max", sp<bool>(1, 2, {{0, 0, true}}), mat<double>(1, 2, {0.5, -1.0}), none, zelv::ZA_SPARSE_DOUBLE, "1x2", 1,
         "1 0"},
        {"min", mat<bool>(1, 2, {true, true}), sp<float>(1, 2, {{0, 0, 0.5f}, {0, 1, -2.0f}}), none,
         zelv::ZA_SPARSE_SINGLE, "1x2", 2, "0.5 -2"},
        {"max", sp<cf>(1, 1, {{0, 0, {0.0f, 0.5f}}}), sp<bool>(1, 1, {{0, 0, true}}), none,
         zelv::ZA_SPARSE_COMPLEX_SINGLE, "1x1", 1, "(1,0)"},
        {"max", sp<cd>(1, 1, {{0, 0, {-1.0, 0.0}}}), scalar(true), none, zelv::ZA_SPARSE_COMPLEX_DOUBLE, "1x1", 1,
         "(-1,0)"},
        {"min", sp<double>(1, 1, {{0, 0, nan}}), sp<bool>(1, 1, {{0, 0, true}}), none, zelv::ZA_SPARSE_DOUBLE, "1x1", 1,
         "1"},
        // A stored zero against an absent entry stores nothing.
        {"max", sp<double>(1, 2, {{0, 0, 0.0}, {0, 1, -0.0}}), sp<double>(1, 2, {}), none, zelv::ZA_SPARSE_DOUBLE,
         "1x2", 0, "0 0"},
        {"min", sp<cd>(1, 1, {{0, 0, {-0.0, 0.0}}}), sp<double>(1, 1, {}), none, zelv::ZA_SPARSE_COMPLEX_DOUBLE, "1x1",
         0, "(0,0)"},
        // Empty sizes keep the expanded size.
        {"max", sp<double>(0, 3, {}), mat<double>(1, 3, {1.0, 2.0, 3.0}), none, zelv::ZA_SPARSE_DOUBLE, "0x3", 0, ""},
        {"min", cmat<cf>(4, 1, {cf(1.0f), cf(2.0f), cf(3.0f), cf(4.0f)}), sp<double>(1, 0, {}), none,
         zelv::ZA_SPARSE_COMPLEX_SINGLE, "4x0", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " -> " + c.full);
        const auto got = expect_as_dense(c.kind, c.a, c.b, c.options);
        ASSERT_EQ(got->type(), c.code);
        EXPECT_EQ(nnz(*got), c.entries);
        const value full = dense_form(got);
        EXPECT_EQ(dims_text(*full), c.dims);
        EXPECT_EQ(text(*full), c.full);
    }
}

// Operands of every sparse class and shape; dense partners of every class.
std::vector<value> sparse_operands() {
    return {
        sp<double>(3, 4, {{0, 0, 2.0}, {2, 0, -0.0}, {1, 1, nan}, {2, 1, -1.0}, {1, 2, 0.0}, {0, 3, 4.0}, {2, 3, -4.0}}),
        sp<double>(3, 4, {{1, 0, 3.0}, {1, 1, -5.0}, {0, 2, nan}, {2, 3, 1.0}}),
        sp<double>(1, 4, {{0, 0, -1.0}, {0, 1, nan}, {0, 3, 3.0}}),
        sp<float>(3, 1, {{0, 0, 2.0f}, {2, 0, nanf}}),
        sp<float>(3, 4, {{0, 0, -2.0f}, {1, 2, 0.5f}}),
        sp<cd>(3, 4, {{0, 0, {0.0, 2.0}}, {1, 1, {-1.0, 0.0}}, {1, 2, {-1.0, -0.0}}, {2, 3, {3.0, nan}}}),
        sp<cf>(1, 1, {{0, 0, {-1.0f, 1.0f}}}),
        sp<cf>(1, 1, {}),
        sp<bool>(3, 4, {{0, 0, true}, {1, 1, false}, {2, 2, true}}),
        sp<bool>(1, 4, {{0, 1, true}, {0, 2, true}}),
        sp<double>(1, 1, {{0, 0, -2.0}}),
    };
}

std::vector<value> dense_operands() {
    return {
        mat<double>(3, 4, {1.0, -1.0, 0.0, nan, 2.0, -0.0, 3.0, -3.0, 0.5, -2.0, 4.0, 1.0}),
        mat<double>(3, 1, {-1.0, 0.0, 2.0}),
        mat<float>(1, 4, {0.5f, -1.0f, nanf, 0.0f}),
        cmat<cd>(1, 1, {cd(0.0, -1.0)}),
        cmat<cf>(3, 1, {cf(1.0f, 1.0f), cf(0.0f), cf(-2.0f, 0.0f)}),
        mat<bool>(3, 4, {true, false, true, false, false, true, true, true, false, false, false, true}),
        scalar(true),
        scalar(0.0),
        scalar(-0.0),
        scalar(nan),
    };
}

bool expands(const za_obj& a, const za_obj& b) {
    const auto& x = a.payload<zelv::matrix_base>();
    const auto& y = b.payload<zelv::matrix_base>();
    const auto fit = [](long p, long q) { return p == q || p == 1 || q == 1; };
    return fit(x.rows(), y.rows()) && fit(x.cols(), y.cols());
}

TEST(SparseMinMax, EveryArrangementAgreesWithTheDenseForms) {
    const std::vector<std::vector<const char*>> option_sets = {
        none, inc, abs_, real_, {"includenan", "ComparisonMethod", "abs"}, {"includenan", "ComparisonMethod", "real"}};
    const auto sparse = sparse_operands();
    std::vector<value> partners = sparse;
    for (const value& d : dense_operands()) partners.push_back(d);
    for (const char* kind : {"max", "min"})
        for (const auto& options : option_sets)
            for (std::size_t i = 0; i < sparse.size(); ++i)
                for (std::size_t j = 0; j < partners.size(); ++j) {
                    if (!expands(*sparse[i], *partners[j])) continue;
                    SCOPED_TRACE(std::string(kind) + " " + std::to_string(options.size()) + " options, operands " +
                                 std::to_string(i) + " and " + std::to_string(j));
                    expect_as_dense(kind, sparse[i], partners[j], options);
                    expect_as_dense(kind, partners[j], sparse[i], options);
                }
}

// The room reserved follows what can be stored, not the size: a huge sparse operand against a
// scalar or a one-column dense operand needs room for its entries only.
TEST(SparseMinMax, ResultRoomFollowsTheEntries) {
    const value huge = sp<double>(1000000, 1000000, {{1, 2, -4.0}});
    const auto low = call("min", {huge, scalar(0.0)});
    EXPECT_EQ(nnz(*low), 1);
    EXPECT_EQ(layout(*low), "");
    EXPECT_EQ(nnz(*call("max", {huge, scalar(0.0)})), 0);
    EXPECT_EQ(nnz(*call("max", {scalar(0.0), huge})), 0);
    EXPECT_EQ(nnz(*call("min", {huge, sp<double>(1, 1, {})})), 1);
    EXPECT_EQ(nnz(*call("min", {sp<bool>(1000000, 1000000, {{1, 2, true}}), scalar(true)})), 1);
    // A dense column of positive values met by a sparse operand: min keeps only the entries.
    zelv::matrix<double> column(3000, 1);
    for (long i = 0; i < 3000; ++i) column[i] = 1.0 + static_cast<double>(i % 7);
    const value wide = sp<double>(3000, 300000, {{5, 7, -1.0}, {6, 299999, 2.0}});
    const auto kept = call("min", {from_matrix(column), wide});
    EXPECT_EQ(nnz(*kept), 2);
    EXPECT_EQ(layout(*kept), "");
    // Where every position is stored, a size beyond any memory fails as an allocation failure
    // and leaves the output as it was.
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>(7.0)};
    std::vector<value> in{sp<double>(1L << 62, 4, {}), scalar(1.0)};
    EXPECT_THROW(zelv::lookup_builtin_function("max")(in, out), std::bad_alloc);
    EXPECT_EQ(out[0]->type(), zelv::ZA_DOUBLE);
    EXPECT_EQ(text(*out[0]), "7");
}

// Free slots after a column's entries are not entries; rows out of order are put in order.
TEST(SparseMinMax, OperandsWithFreeSlotsOrRowsOutOfOrder) {
    const value packed = sp<double>(3, 4, {{0, 0, 2.0}, {2, 0, -1.0}, {1, 1, 5.0}, {0, 3, -4.0}});
    auto* m = new zelv::sparse_matrix<double>(packed->payload<zelv::sparse_matrix<double>>());
    m->reserve(std::vector<long>{2, 1, 0, 3});
    const value slotted = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, m));
    const value row = sp<double>(1, 4, {{0, 0, 2.0}, {0, 3, -1.0}});
    auto* r = new zelv::sparse_matrix<double>(row->payload<zelv::sparse_matrix<double>>());
    r->reserve(std::vector<long>{1, 1, 1, 1});
    const value slotted_row = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, r));
    const value unordered = sp<double>(3, 4, {{2, 0, -1.0}, {0, 0, 2.0}, {1, 1, 5.0}, {0, 3, -4.0}});
    const value other = sp<double>(3, 4, {{1, 0, 3.0}, {0, 3, 1.0}});
    for (const char* kind : {"max", "min"}) {
        SCOPED_TRACE(kind);
        const std::string expected = text(*dense_form(call(kind, {packed, other})));
        for (const value& x : {slotted, unordered}) {
            EXPECT_EQ(text(*dense_form(expect_as_dense(kind, x, other, none))), expected);
            EXPECT_EQ(text(*dense_form(expect_as_dense(kind, x, scalar(0.0), none))),
                      text(*dense_form(call(kind, {packed, scalar(0.0)}))));
            const value column = mat<double>(3, 1, {-1.0, 0.5, 3.0});
            EXPECT_EQ(text(*dense_form(expect_as_dense(kind, column, x, none))),
                      text(*dense_form(call(kind, {column, packed}))));
        }
        EXPECT_EQ(text(*dense_form(expect_as_dense(kind, slotted_row, other, none))),
                  text(*dense_form(call(kind, {row, other}))));
    }
}

// A sparse operand against one value is cut into runs of columns, one per thread of a team in
// the parallel mode: the zeros dropped at the end of a run, empty columns and free slots must
// come out as on one thread, and as on the dense forms. Without free slots a run's entries are
// counted as one range; against -1 the value itself is stored where an entry loses.
template <class T> value runs_fixture(bool free_slots_too = true) {
    const T cycle[] = {T(1.5), T(-2), T(0), std::numeric_limits<T>::quiet_NaN(), T(-0.0), T(3), T(-1)};
    std::vector<entry<T>> entries;
    long n = 0;
    for (long j = 0; j < 600; ++j)
        for (long i = 0; i < j % 6; ++i) entries.push_back({2 * i, j, cycle[n++ % 7]});
    auto* m = new zelv::sparse_matrix<T>(sp<T>(12, 600, entries)->template payload<zelv::sparse_matrix<T>>());
    std::vector<long> free_slots;
    for (long j = 0; j < 600; ++j) free_slots.push_back(free_slots_too ? j % 3 : 0);
    m->reserve(free_slots);
    return std::make_shared<const za_obj>(za_obj(std::is_same_v<T, double> ? zelv::ZA_SPARSE_DOUBLE : zelv::ZA_SPARSE_SINGLE, m));
}

TEST(SparseMinMax, RunsOnATeamMatchOneThread) {
    const std::vector<value> every_other = {scalar(0.0), scalar(-0.0), scalar(nan), scalar(-1.0)};
    const std::vector<value> packed_other = {scalar(0.0), scalar(-1.0)};
    const std::pair<value, const std::vector<value>&> fixtures[] = {
        {runs_fixture<double>(), every_other},
        {runs_fixture<float>(), every_other},
        {runs_fixture<double>(false), packed_other},
        {runs_fixture<float>(false), packed_other},
    };
    for (const auto& [s, others] : fixtures)
        for (const char* kind : {"max", "min"})
            for (const auto& options : {none, inc, abs_})
                for (const value& other : others)
                    for (const bool left : {true, false}) {
                        SCOPED_TRACE(std::string(kind) + " " + std::to_string(options.size()) + " options, " +
                                     text(*other) + (left ? " right" : " left"));
                        team_matches_one_thread(kind, left ? s : other, left ? other : s, options);
                    }
}

// A sparse operand against one value on a team: each run's entries are counted as one range and
// written from the counts before it. Runs that keep no entry at all (every entry loses to the
// value, in short columns and in columns longer than a block), one column holding every entry,
// and NaN and -0 among the entries must come out as on one thread and as on the dense forms.
template <class T, class F, class V> value one_value_operand(long rows, long cols, F rows_of, V value_of) {
    std::vector<entry<T>> entries;
    for (long j = 0; j < cols; ++j)
        for (long i = 0, k = rows_of(j); i < k; ++i) entries.push_back({i, j, value_of(j, i)});
    return sp<T>(rows, cols, entries);
}

template <class T> void one_value_runs_match_one_thread() {
    const T q = std::numeric_limits<T>::quiet_NaN();
    // Entries below 0 in the first half, above it in the second, with -0 and NaN among both.
    const auto halves = [q](long j, long i) {
        const T size = T(1 + (i + j) % 4);
        return (i + j) % 9 == 0 ? q : (i + j) % 7 == 0 ? T(-0.0) : j < 300 ? -size : size;
    };
    const auto mixed = [q](long j, long i) { return (i + 2 * j) % 11 == 0 ? q : T(((i + j) % 5) - 2); };
    const value split = one_value_operand<T>(40, 600, [](long j) { return j % 5 + (j % 97 == 0 ? 30 : 0); }, halves);
    // Columns 100 .. 103 hold 150 entries each, every one below 0; the rest a few above.
    const value long_losers = one_value_operand<T>(
        160, 600, [](long j) { return j >= 100 && j < 104 ? 150L : j % 3; },
        [](long j, long i) { return j >= 100 && j < 104 ? T(-1 - i % 3) : T(1 + i % 2); });
    const value one_column = one_value_operand<T>(300, 50, [](long j) { return j == 17 ? 300L : 0L; }, mixed);
    const value empty = one_value_operand<T>(10, 700, [](long) { return 0L; }, mixed);
    for (const value& s : {split, long_losers, one_column, empty})
        for (const char* kind : {"max", "min"})
            for (const auto& options : {none, inc})
                for (const T other : {T(0), T(-0.0)})
                    for (const bool left : {true, false}) {
                        SCOPED_TRACE(std::string(kind) + " " + std::to_string(options.size()) + " options, " +
                                     std::to_string(nnz(*s)) + " entries, " + (left ? "value right" : "value left") +
                                     (std::signbit(other) ? ", -0" : ""));
                        const value v = scalar(other);
                        team_matches_one_thread(kind, left ? s : v, left ? v : s, options);
                    }
}

TEST(SparseMinMax, OneValueRunsThatKeepNothing) {
    one_value_runs_match_one_thread<double>();
    one_value_runs_match_one_thread<float>();
}

// A large sparse operand against one value on a team is cut into many more chunks of columns
// than there are threads, each written from the counts of all the chunks before it, which other
// threads may still be counting. The result must hold the same entries, bit for bit, as on one
// thread: with one column holding more than a chunk's entries (chunks without a column of
// their own), with free slots in one late column and with rows out of order in another (both
// sent to the other paths after the chunks were written).
template <class T> value chunked_operand(long heavy_column, long slotted_column, long swapped_column) {
    const long rows = 70000, cols = 2000;
    const T cycle[] = {T(0.75), T(-2), T(0), std::numeric_limits<T>::quiet_NaN(), T(-0.0), T(3), T(-1), T(-0.5), T(2)};
    std::vector<entry<T>> entries;
    long n = 0;
    for (long j = 0; j < cols; ++j) {
        const long k = j == heavy_column ? rows : (j * 37) % 701;
        for (long i = 0; i < k; ++i) entries.push_back({(i * 7 + j) % rows, j, cycle[n++ % 9]});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const entry<T>& a, const entry<T>& b) { return a.col != b.col ? a.col < b.col : a.row < b.row; });
    for (std::size_t k = 0; k + 1 < entries.size(); ++k)
        if (entries[k].col == swapped_column && entries[k + 1].col == swapped_column) {
            std::swap(entries[k].row, entries[k + 1].row);
            break;
        }
    const value s = sp<T>(rows, cols, entries);
    if (slotted_column < 0) return s;
    auto* m = new zelv::sparse_matrix<T>(s->template payload<zelv::sparse_matrix<T>>());
    std::vector<long> free_slots(static_cast<std::size_t>(cols), 0);
    free_slots[static_cast<std::size_t>(slotted_column)] = 3;
    m->reserve(free_slots);
    // What free slots hold is no entry: values that a read of them as entries would keep.
    for (long k = m->jce()[slotted_column]; k < m->jc()[slotted_column + 1]; ++k) {
        m->ir()[k] = rows - 1 - k % 5;
        m->pr()[k] = T(5);
    }
    return std::make_shared<const za_obj>(za_obj(std::is_same_v<T, double> ? zelv::ZA_SPARSE_DOUBLE : zelv::ZA_SPARSE_SINGLE, m));
}

template <class T> void expect_same_arrays(const za_obj& got, const za_obj& expected) {
    const auto& a = got.payload<zelv::sparse_matrix<T>>();
    const auto& b = expected.payload<zelv::sparse_matrix<T>>();
    ASSERT_EQ(a.cols(), b.cols());
    ASSERT_EQ(a.nnz(), b.nnz());
    EXPECT_TRUE(std::equal(a.jc(), a.jc() + a.cols() + 1, b.jc()));
    EXPECT_TRUE(std::equal(a.jce(), a.jce() + a.cols(), b.jce()));
    EXPECT_TRUE(std::equal(a.ir(), a.ir() + a.nnz(), b.ir()));
    EXPECT_EQ(std::memcmp(a.pr(), b.pr(), sizeof(T) * static_cast<std::size_t>(a.nnz())), 0);
}

template <class T> void chunks_match_one_thread() {
    struct Case {
        const char* what;
        value s;
    };
    const Case cases[] = {
        {"spread", chunked_operand<T>(-1, -1, -1)},
        {"one heavy column", chunked_operand<T>(1200, -1, -1)},
        {"free slots late", chunked_operand<T>(-1, 1900, -1)},
        {"rows out of order", chunked_operand<T>(-1, -1, 1800)},
    };
    for (const Case& c : cases)
        for (const char* kind : {"max", "min"})
            for (const auto& options : {none, inc})
                for (const T other : {T(0), T(-0.0)})
                    for (const bool left : {true, false}) {
                        SCOPED_TRACE(std::string(c.what) + ", " + kind + " " + std::to_string(options.size()) +
                                     " options, " + (left ? "value right" : "value left") +
                                     (std::signbit(other) ? ", -0" : ""));
                        const value v = scalar(other);
                        const value a = left ? c.s : v, b = left ? v : c.s;
                        std::shared_ptr<za_obj> one;
                        {
                            elementwise_execution_scope mode(elementwise_execution::serial);
                            one = call(kind, with_options(a, b, options));
                        }
                        elementwise_execution_scope mode(elementwise_execution::parallel);
                        const auto team = call(kind, with_options(a, b, options));
                        EXPECT_EQ(layout(*team), "");
                        expect_same_arrays<T>(*team, *one);
                    }
}

TEST(SparseMinMax, ManyChunksOnATeamMatchOneThread) {
    chunks_match_one_thread<double>();
    chunks_match_one_thread<float>();
}

// Long columns without free slots are read as one range of entries in blocks: a row that steps
// down inside a block, at a block's first entry or in the last entries must still be put in
// order, and the step down at each column start is no fault; runs of empty columns inside and at
// the end take the end of the column before. swap_at swaps the rows of two neighbouring entries
// of one column (-1: none).
template <class T> value long_columns(long swap_at) {
    const T cycle[] = {T(0.75), T(-2), T(0), std::numeric_limits<T>::quiet_NaN(), T(-0.0), T(3), T(-1), T(-0.5)};
    std::vector<entry<T>> entries;
    long n = 0;
    for (long j = 0; j < 40; ++j)
        for (long i = 0; i < ((j >= 20 && j < 29) || j >= 33 ? 0 : j * 37 % 151); ++i)
            entries.push_back({i, j, cycle[n++ % 8]});
    if (swap_at >= 0) {
        const auto p = static_cast<std::size_t>(swap_at);
        EXPECT_EQ(entries[p].col, entries[p + 1].col);
        std::swap(entries[p].row, entries[p + 1].row);
    }
    return sp<T>(160, 40, entries);
}

TEST(SparseMinMax, LongColumnsWithRowsOutOfOrder) {
    const long entries = nnz(*long_columns<double>(-1));
    for (const long swap_at : {-1L, 4L, 63L, 70L, 127L, 200L, entries - 2})
        for (const value& s : {long_columns<double>(swap_at), long_columns<float>(swap_at)})
            for (const char* kind : {"max", "min"})
                for (const auto& options : {none, inc, abs_})
                    for (const value& other : {scalar(0.0), scalar(-1.0)})
                        for (const auto mode : {elementwise_execution::serial, elementwise_execution::parallel}) {
                            // A team only splits the range into runs: one fixture shows it.
                            if (mode == elementwise_execution::parallel && swap_at != 200) continue;
                            SCOPED_TRACE(std::string(kind) + " " + std::to_string(options.size()) + " options, " +
                                         text(*other) + ", swapped at " + std::to_string(swap_at) +
                                         (mode == elementwise_execution::serial ? ", one thread" : ", a team"));
                            elementwise_execution_scope scope(mode);
                            expect_as_dense(kind, s, other, options);
                            expect_as_dense(kind, other, s, options);
                        }
}

// Two operands on a team: the result's columns are cut into runs of about equal work, each run
// counted and then written from the count before it. Runs that begin or end inside a stretch of
// empty columns, a column that holds nearly every entry, full columns, NaN and stored zeros must
// come out as on one thread and as on the dense forms, and a column whose rows do not ascend
// must still be put in order. rows_of(j) gives column j's entry count; unordered swaps the first
// two rows of every column.
template <class T, class F> value team_operand(long rows, long cols, long offset, F rows_of, bool unordered = false) {
    const T cycle[] = {T(0.75), T(-2), T(0), T(std::numeric_limits<double>::quiet_NaN()), T(-0.0), T(3), T(-1)};
    std::vector<entry<T>> entries;
    long n = offset;
    for (long j = 0; j < cols; ++j)
        for (long i = 0, k = rows_of(j); i < k; ++i) entries.push_back({(i * 3 + j + offset) % rows, j, cycle[n++ % 7]});
    // sp keeps the order given: sort each column's rows.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const entry<T>& a, const entry<T>& b) { return a.col != b.col ? a.col < b.col : a.row < b.row; });
    for (std::size_t k = 0; unordered && k + 1 < entries.size(); ++k)
        if (entries[k].col == entries[k + 1].col && (k == 0 || entries[k - 1].col != entries[k].col))
            std::swap(entries[k].row, entries[k + 1].row);
    return sp<T>(rows, cols, entries);
}

TEST(SparseMinMax, PairsOnATeamMatchOneThread) {
    const long rows = 31, cols = 45;
    // Rows per column: a coprime step keeps each column's rows distinct.
    const auto spread = [](long j) { return (j >= 12 && j < 19) || j >= 42 ? 0L : j == 30 ? 31L : j * 7 % 11; };
    const auto heavy = [](long j) { return j == 22 ? 30L : j % 9 == 4 ? 1L : 0L; };
    const auto other = [](long j) { return j < 5 ? 0L : j % 4 == 1 ? 31L : (j * 5) % 13; };
    const value s = team_operand<double>(rows, cols, 0, spread);
    const value h = team_operand<double>(rows, cols, 2, heavy);
    const value t = team_operand<double>(rows, cols, 5, other);
    zelv::matrix<double> d(rows, cols);
    for (long k = 0; k < rows * cols; ++k) d[k] = k % 17 == 0 ? nan : k % 5 == 0 ? 0.0 : double(k % 13) - 6.5;
    zelv::matrix<float> df(rows, cols);
    for (long k = 0; k < rows * cols; ++k) df[k] = static_cast<float>(d[(k * 7) % (rows * cols)]);
    zelv::matrix<double> dense_row(1, cols);
    for (long j = 0; j < cols; ++j) dense_row[j] = j % 3 == 0 ? 0.0 : j % 3 == 1 ? -1.5 : nan;
    const std::pair<value, value> pairs[] = {
        {s, t},
        {h, t},
        {s, h},
        {s, from_matrix(d)},
        {h, from_matrix(d)},
        {s, from_matrix(dense_row)},
        {h, team_operand<double>(rows, 1, 1, [](long) { return 9L; })},
        {s, team_operand<double>(1, cols, 3, [](long j) { return j % 3 == 0 ? 1L : 0L; })},
        {h, sp<double>(1, 1, {{0, 0, -1.0}})},
        {s, team_operand<float>(rows, cols, 4, other)},
        {team_operand<float>(rows, cols, 4, other), from_matrix(df)},
        {team_operand<double>(rows, cols, 0, spread, true), t},
        {team_operand<double>(rows, cols, 0, spread, true), from_matrix(d)},
        {h, sp<cd>(rows, cols, {{0, 3, {1.0, -1.0}}, {4, 22, {0.0, 2.0}}, {30, 44, {-3.0, 0.0}}})},
        {team_operand<bool>(rows, cols, 0, spread), team_operand<bool>(rows, cols, 5, other)},
    };
    for (std::size_t c = 0; c < std::size(pairs); ++c)
        for (const char* kind : {"max", "min"})
            for (const auto& options : {none, inc})
                for (const bool left : {true, false}) {
                    SCOPED_TRACE(std::string(kind) + " " + std::to_string(options.size()) + " options, pair " +
                                 std::to_string(c) + (left ? "" : " swapped"));
                    team_matches_one_thread(kind, left ? pairs[c].first : pairs[c].second,
                                            left ? pairs[c].second : pairs[c].first, options);
                }
}

// The output slot may hold an operand: the result is still made from the operand as it was.
TEST(SparseMinMax, OutputSlotIsAnOperand) {
    for (const char* kind : {"max", "min"}) {
        SCOPED_TRACE(kind);
        const value a = sp<double>(1, 3, {{0, 0, 1.0}, {0, 2, -3.0}});
        const value b = sp<double>(1, 3, {{0, 1, -2.0}, {0, 2, 5.0}});
        const auto reference = call(kind, {dense_form(a), dense_form(b)});
        std::vector<std::shared_ptr<za_obj>> out{std::const_pointer_cast<za_obj>(a)};
        std::vector<value> in{a, b};
        zelv::lookup_builtin_function(kind)(in, out);
        EXPECT_EQ(text(*dense_form(out[0])), text(*reference));
        EXPECT_EQ(text(*dense_form(a)), "1 0 -3");
    }
}

TEST(SparseMinMax, RefusedOperands) {
    const value s34 = sp<double>(3, 4, {{0, 0, 1.0}});
    struct Case {
        value a;
        value b;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {s34, scalar(static_cast<signed char>(1)), "没有在 'sparse double' 和 'int8' 数组之间定义比较。"},
        {mat<int>(1, 1, {1}), s34, "没有在 'int32' 和 'sparse double' 数组之间定义比较。"},
        {s34, chars("a"), "不支持稀疏矩阵和非数值数组做运算。"},
        {str("x"), s34, "不支持稀疏矩阵和非数值数组做运算。"},
        {s34, zeros({3, 4, 2}), "不支持稀疏矩阵和高维数值数组做运算。"},
        {zeros({3, 4, 1, 2}), sp<bool>(1, 1, {}), "不支持稀疏矩阵和高维数值数组做运算。"},
        {sp<double>(2, 3, {}), sp<double>(3, 2, {}), "输入矩阵维度不兼容！"},
        {s34, zeros({4, 3}), "输入矩阵维度不兼容！"},
        {sp<double>(0, 4, {}), zeros({2, 4}), "输入矩阵维度不兼容！"},
        // Accepted shapes.
        {sp<double>(3, 1, {}), zeros({1, 4}), ""},
        {sp<double>(0, 4, {}), zeros({1, 4}), ""},
    };
    for (const char* kind : {"max", "min"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + " -> " + c.expected);
            EXPECT_EQ(failure(kind, {c.a, c.b}), c.expected);
        }
}

}  // namespace

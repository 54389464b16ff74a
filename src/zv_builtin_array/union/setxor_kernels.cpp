// setxor: I = intersect(A,B), the parts of A and of B outside I from setdiff, joined
// and sorted (sortrows with 'rows') unless 'stable'. Integer results pass through
// unique before the sort. Sparse results are one sparse column, or with 'rows' the
// stacked rows ordered as their dense form's rows.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <omp.h>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../concat/concat.hpp"
#include "../element_types.hpp"
#include "../intersect/intersect.hpp"
#include "../message.hpp"
#include "../setdiff/setdiff.hpp"
#include "../sort/sort.hpp"
#include "../sort/sortrows.hpp"
#include "../unique/unique.hpp"
#include "set_combine.hpp"
#include "stacked_column.hpp"

namespace zelv::internal {

namespace {

using builtin_fn = void (*)(set_inputs&, set_outputs&);

// Outputs of a builtin called with the given inputs; count fresh values.
set_outputs call(builtin_fn fn, set_inputs in, std::size_t count) {
    set_outputs out(count);
    for (auto& v : out) v = std::make_shared<za_obj>();
    fn(in, out);
    return out;
}

// The operands followed by the option words of the argument list.
set_inputs with_options(const set_inputs& in, set_inputs list) {
    list.insert(list.end(), in.begin() + 2, in.end());
    return list;
}

void check_rows_operands(const set_inputs& in) {
    const std::vector<long> da = getDimVec(in[0]), db = getDimVec(in[1]);
    if (da.size() > 2 || db.size() > 2) msg::arg_error("指定 'rows' 标志时，A，B 只能为二维数组。");
    if (da[1] != db[1]) msg::arg_error("指定 'rows' 标志时，输入矩阵应具有相同的列数。");
}

// Operand element counts from which the two differences run on two threads.
constexpr long k_side_by_side_threshold = 200000;

long element_count(const za_obj& v) {
    const std::vector<long>& dims = v.payload<matrix_base>().dim_vec();
    long n = 1;
    for (long d : dims) n *= d;
    return n;
}

struct xor_parts {
    std::shared_ptr<za_obj> da, ia, db, ib;
};

// intersect, then the two differences with it; in holds the converted operands.
xor_parts differences(const set_inputs& in, bool rows) {
    if (rows) check_rows_operands(in);
    std::shared_ptr<za_obj> common = call(builtin_intersect, in, 1)[0];
    const int t = common->type();
    // An empty intersection keeps A's column count, so that setdiff's rows test accepts it.
    if (rows && (is_dense(t) || t == ZA_STRING) && common->payload<matrix_base>().is_empty()) {
        std::vector<long> dims = getDimVec(in[0]);
        dims[0] = 0;
        common->copy_on_write(false);
        common->payload<matrix_base>().resize(dims);
    }
    // The two differences share nothing but the read-only operands: large ones run side by side,
    // on two threads of the team. An exception leaves each section as its own and is rethrown
    // here, A's first.
    set_outputs a_only, b_only;
    if (element_count(*in[0]) + element_count(*in[1]) < k_side_by_side_threshold || omp_get_max_threads() < 2) {
        a_only = call(builtin_setdiff, with_options(in, {in[0], common}), 2);
        b_only = call(builtin_setdiff, with_options(in, {in[1], common}), 2);
    } else {
        std::exception_ptr a_failed, b_failed;
#pragma omp parallel sections num_threads(2)
        {
#pragma omp section
            try {
                a_only = call(builtin_setdiff, with_options(in, {in[0], common}), 2);
            } catch (...) {
                a_failed = std::current_exception();
            }
#pragma omp section
            try {
                b_only = call(builtin_setdiff, with_options(in, {in[1], common}), 2);
            } catch (...) {
                b_failed = std::current_exception();
            }
        }
        if (a_failed) std::rethrow_exception(a_failed);
        if (b_failed) std::rethrow_exception(b_failed);
    }
    return {a_only[0], a_only[1], b_only[0], b_only[1]};
}

std::shared_ptr<za_obj> stack_rows(const xor_parts& p) {
    value_list parts{p.da, p.db};
    output_list joined{std::make_shared<za_obj>()};
    vertcat_values(parts, joined);
    return joined[0];
}

bool one_row(const std::shared_ptr<const za_obj>& v) { return getDimVec(v)[0] == 1; }

void store_indices(xor_parts& p, set_outputs& out) {
    if (out.size() >= 2) out[1] = std::move(p.ia);
    if (out.size() >= 3) out[2] = std::move(p.ib);
}

template <class T>
void setxor_dense_typed(int code, set_inputs& in, set_outputs& out, set_options& options) {
    constexpr bool integer_family = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;
    const bool rows = options["rows"] == 1;
    const bool stable = options["order_or_legacy"] == 1;
    out[0] = std::make_shared<za_obj>();
    out[0]->reset(code, false);
    if (code == ZA_STRING) {
        text_pair_as_string_mats(in[0], in[1]);
    } else {
        for (int k = 0; k < 2; ++k)
            if (in[k]->type() != code) in[k] = matrix_numeric_cast(in[k], code);
    }
    xor_parts p = differences(in, rows);

    std::shared_ptr<za_obj> c;
    if (rows) {
        c = stack_rows(p);
    } else {
        c = dense_end_to_end<T>(code, *p.da, *p.db);
        matrix<T>& joined = c->payload<matrix<T>>();
        if (one_row(in[0]) && one_row(in[1])) joined.reshape(1, joined.size());
    }
    out[0] = c;
    if constexpr (integer_family) out[0] = c = call(builtin_unique, with_options(in, {c}), 1)[0];
    if (!stable) out[0] = call(rows ? builtin_sortrows : builtin_sort, set_inputs{c}, 1)[0];

    if constexpr (integer_family) {
        if (out.size() >= 3) {
            p.ib->copy_on_write(false);
            matrix<double>& ib = p.ib->payload<matrix<double>>();
            const long n = ib.size();
            ib.reshape(ib.rows() == 1 ? 1 : n, ib.rows() == 1 ? n : 1);
        }
    }
    store_indices(p, out);
}

// The dense form of s without its columns that store nothing: zeros in every row, they
// decide no row order.
template <class T>
std::shared_ptr<za_obj> stored_columns(const sparse_matrix<T>& s, int dense_code) {
    const long *jc = s.jc(), *jce = s.jce(), *ir = s.ir();
    long kept = 0;
    for (long j = 0; j < s.cols(); ++j) kept += jc[j] < jce[j] ? 1 : 0;
    auto* m = new matrix<T>(s.rows(), kept);
    std::shared_ptr<za_obj> value = std::make_shared<za_obj>(dense_code, m);
    T* d = m->data();
    std::fill(d, d + m->size(), T(0));
    long at = 0;
    for (long j = 0; j < s.cols(); ++j) {
        if (jc[j] == jce[j]) continue;
        for (long k = jc[j]; k < jce[j]; ++k) (*m)(ir[k], at) = s.pr()[k];
        ++at;
    }
    return value;
}

// Row r of the result is row order[r] (1-based) of s.
template <class T>
sparse_matrix<T> permute_rows(const sparse_matrix<T>& s, const matrix<double>& order) {
    std::vector<long> target(static_cast<std::size_t>(s.rows()));
    for (long r = 0; r < order.size(); ++r) target[static_cast<std::size_t>(order(r)) - 1] = r;
    std::vector<triplet<T>> entries = s.to_triplet();
    for (triplet<T>& e : entries) e.row = target[static_cast<std::size_t>(e.row)];
    return sparse_matrix<T>(entries, s.rows(), s.cols());
}

template <class T>
void setxor_sparse_typed(int code, set_inputs& in, set_outputs& out, set_options& options) {
    const bool rows = options["rows"] == 1;
    const bool stable = options["order_or_legacy"] == 1;
    out[0] = std::make_shared<za_obj>();
    out[0]->reset(code, false);
    cast_sparse_set_operand(in[0], code);
    cast_sparse_set_operand(in[1], code);
    xor_parts p = differences(in, rows);

    std::shared_ptr<za_obj> c;
    if (rows) {
        c = stack_rows(p);
    } else {
        stacked_column<T> column;
        column.append(*p.da);
        column.append(*p.db);
        c = column.value(code);
    }
    out[0] = c;
    if (!stable) {
        if (!rows) {
            out[0] = call(builtin_sort, set_inputs{c}, 1)[0];
        } else if (is_sparse(c->type())) {
            // sortrows takes dense arrays: order the dense form's rows, move the sparse rows.
            const sparse_matrix<T>& s = c->payload<sparse_matrix<T>>();
            const set_outputs sorted = call(builtin_sortrows, set_inputs{stored_columns(s, dense_partner(code))}, 2);
            out[0] = std::make_shared<za_obj>(code, new sparse_matrix<T>(
                                                        permute_rows(s, sorted[1]->payload<matrix<double>>())));
        } else {
            out[0] = call(builtin_sortrows, set_inputs{c}, 1)[0];
        }
    }
    store_indices(p, out);
}

}  // namespace

void setxor_dense_kernel(int type, set_inputs& in, set_outputs& out, set_options& options) {
    with_dense_element(type, [&](auto tag) {
        using T = typename decltype(tag)::type;
        setxor_dense_typed<T>(type, in, out, options);
    });
}

void setxor_sparse_kernel(int type, set_inputs& in, set_outputs& out, set_options& options) {
    with_sparse_element(type, [&](auto tag) {
        using T = typename decltype(tag)::type;
        setxor_sparse_typed<T>(type, in, out, options);
    });
}

}  // namespace zelv::internal

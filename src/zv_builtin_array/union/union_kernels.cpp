// union: both operands laid end to end (stacked by rows with 'rows'), unique of
// that, and unique's index split at A's count into ia and ib.
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../concat/concat.hpp"
#include "../element_types.hpp"
#include "../message.hpp"
#include "../unique/unique.hpp"
#include "set_combine.hpp"
#include "stacked_column.hpp"

namespace zelv::internal {

namespace {

bool rows_mode(set_options& options) { return options["rows"] == 1 || options["row"] == 1; }

// First two extents and the element count of a value.
struct extents {
    long rows = 0, cols = 0, count = 0;
    explicit extents(const std::shared_ptr<const za_obj>& v) {
        const std::vector<long> dims = getDimVec(v);
        rows = dims[0];
        cols = dims[1];
        count = 1;
        for (long d : dims) count *= d;
    }
};

void check_columns(const set_inputs& in) {
    if (extents(in[0]).cols != extents(in[1]).cols)
        msg::arg_error("指定 'rows' 标志时，输入矩阵应具有相同的列数。");
}

std::shared_ptr<const za_obj> stacked_rows(const std::shared_ptr<const za_obj>& a,
                                           const std::shared_ptr<const za_obj>& b) {
    value_list parts{a, b};
    output_list joined{std::make_shared<za_obj>()};
    vertcat_values(parts, joined);
    return joined[0];
}

// One state for all kernels: the combined operand, A's and B's counts in it and whether
// both operands are rows.
struct joined_operands {
    std::shared_ptr<const za_obj> x;
    long na = 0, nb = 0;
    bool one_row = false;
};

// A and B stacked by rows, or laid end to end by elements_end_to_end().
template <class EndToEnd>
joined_operands join(const std::shared_ptr<const za_obj>& a, const std::shared_ptr<const za_obj>& b, bool rows,
                     EndToEnd&& elements_end_to_end) {
    const extents ea(a), eb(b);
    joined_operands j;
    j.one_row = ea.rows == 1 && eb.rows == 1;
    j.x = rows ? stacked_rows(a, b) : elements_end_to_end();
    j.na = rows ? ea.rows : ea.count;
    j.nb = rows ? eb.rows : eb.count;
    return j;
}

// unique of the joined operands with the caller's option words; its index vector split at na.
template <class Reorient>
void unite(const joined_operands& j, const set_inputs& in, set_outputs& out, set_options& options, bool rows,
           Reorient&& reorient) {
    set_inputs unique_in{j.x};
    unique_in.insert(unique_in.end(), in.begin() + 2, in.end());
    set_outputs unique_out{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    builtin_unique(unique_in, unique_out);
    std::shared_ptr<za_obj> c = unique_out[0];
    if (!rows && j.one_row) {
        c->copy_on_write(false);
        reorient(*c);
    }

    const matrix<double>& index = unique_out[1]->payload<matrix<double>>();
    const long n = index.size();
    const bool as_rows = options["order_or_legacy"] == 2 && j.one_row;
    auto* ia = new matrix<double>(j.na, 1, 0);
    auto* ib = new matrix<double>(j.nb, 1, 0);
    long na = 0, nb = 0;
    const double boundary = static_cast<double>(j.na);
    for (long k = 0; k < n; ++k) {
        const double v = index(k);
        if (v > boundary)
            ib->data()[nb++] = v - boundary;
        else
            ia->data()[na++] = v;
    }
    std::shared_ptr<za_obj> ia_value = std::make_shared<za_obj>(ZA_DOUBLE, ia);
    std::shared_ptr<za_obj> ib_value = std::make_shared<za_obj>(ZA_DOUBLE, ib);
    // The first na (nb) entries are kept: in place as a column; a row is a reshape of them.
    ia->conservative_resize(na, 1);
    ib->conservative_resize(nb, 1);
    if (as_rows) {
        ia->reshape(1, na);
        ib->reshape(1, nb);
    }
    out[0] = std::move(c);
    if (out.size() >= 2) out[1] = std::move(ia_value);
    if (out.size() >= 3) out[2] = std::move(ib_value);
}

template <class T>
void union_dense_typed(int code, const set_inputs& in, set_outputs& out, set_options& options) {
    const bool rows = rows_mode(options);
    if (rows) check_columns(in);
    std::shared_ptr<const za_obj> a = in[0], b = in[1];
    if (code == ZA_STRING) {
        text_pair_as_string_mats(a, b);
    } else {
        if (a->type() != code) a = matrix_numeric_cast(a, code);
        if (b->type() != code) b = matrix_numeric_cast(b, code);
    }
    const joined_operands j = join(a, b, rows, [&] { return dense_end_to_end<T>(code, *a, *b); });
    unite(j, in, out, options, rows, [](za_obj& c) {
        matrix<T>& m = c.payload<matrix<T>>();
        m.reshape(m.cols(), m.rows());
    });
}

template <class T>
void union_sparse_typed(int code, const set_inputs& in, set_outputs& out, set_options& options) {
    const bool rows = rows_mode(options);
    if (rows) check_columns(in);
    std::shared_ptr<const za_obj> a = in[0], b = in[1];
    cast_sparse_set_operand(a, code);
    cast_sparse_set_operand(b, code);
    const joined_operands j = join(a, b, rows, [&] {
        stacked_column<T> column;
        column.append(*a);
        column.append(*b);
        return column.value(code);
    });
    unite(j, in, out, options, rows, [](za_obj& c) {
        sparse_matrix<T>& s = c.payload<sparse_matrix<T>>();
        s = s.transpose();
    });
}

}  // namespace

void union_dense_kernel(int type, const set_inputs& in, set_outputs& out, set_options& options) {
    with_dense_element(type, [&](auto tag) {
        using T = typename decltype(tag)::type;
        union_dense_typed<T>(type, in, out, options);
    });
}

void union_sparse_kernel(int type, const set_inputs& in, set_outputs& out, set_options& options) {
    with_sparse_element(type, [&](auto tag) {
        using T = typename decltype(tag)::type;
        union_sparse_typed<T>(type, in, out, options);
    });
}

}  // namespace zelv::internal

// isapprox with a sparse operand: a sparse logical result storing the approximately equal
// positions (two implicit zeros are equal, so they are stored). Both operands are read one
// expanded column at a time; the work is proportional to the result's size either way.
#include <complex>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "message.hpp"
#include "predicates/approx/approx_rule.hpp"
#include "sparse_column_cursor.hpp"
#include "sparse_operand_check.hpp"

namespace zelv::internal {

namespace {

// A real column never meets a complex operand: the caller picks complex columns for those.
template <class V, class T> V widen(const T& x) {
    if constexpr (!std::is_same_v<V, double>) return as_complex_double(x);
    else if constexpr (is_complex_elem<T>) return x.real();
    else return static_cast<double>(x);
}

// Column c of the operand (or its only column), expanded to `rows` values.
template <class V, class M> void read_column(const M& m, long c, long rows, std::vector<V>& column) {
    const long col = m.cols() == 1 ? 0 : c;
    const bool one_row = m.rows() == 1;
    if constexpr (is_sparse_payload<M>) {
        if (one_row) {
            V value{};
            const long p = m.jc()[col];
            if (p < m.jce()[col]) value = widen<V>(m.pr()[p]);
            column.assign(static_cast<std::size_t>(rows), value);
            return;
        }
        column.assign(static_cast<std::size_t>(rows), V{});
        for (long p = m.jc()[col]; p < m.jce()[col]; ++p) column[static_cast<std::size_t>(m.ir()[p])] = widen<V>(m.pr()[p]);
    } else {
        if (one_row) {
            column.assign(static_cast<std::size_t>(rows), widen<V>(m(0, col)));
            return;
        }
        column.resize(static_cast<std::size_t>(rows));
        for (long r = 0; r < rows; ++r) column[static_cast<std::size_t>(r)] = widen<V>(m(r, col));
    }
}

template <class V> using column_reader = void (*)(const za_obj&, long, long, std::vector<V>&);

template <class V> column_reader<V> reader_of(const za_obj& v) {
    column_reader<V> reader = nullptr;
    with_payload(v, [&](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        reader = [](const za_obj& value, long c, long rows, std::vector<V>& column) {
            read_column<V>(value.payload<M>(), c, rows, column);
        };
    });
    return reader;
}

template <class V>
void approx_columns(const za_obj& a, const za_obj& b, za_obj& out, const approx_tolerance& t) {
    const auto& pa = a.payload<matrix_base>();
    const auto& pb = b.payload<matrix_base>();
    const long rows = pa.rows() == pb.rows() ? pa.rows() : pa.rows() * pb.rows();
    const long cols = pa.cols() == pb.cols() ? pa.cols() : pa.cols() * pb.cols();
    const column_reader<V> read_a = reader_of<V>(a), read_b = reader_of<V>(b);
    std::vector<long> ir, jc(static_cast<std::size_t>(cols) + 1, 0);
    std::vector<V> x, y;
    for (long c = 0; c < cols; ++c) {
        read_a(a, c, rows, x);
        read_b(b, c, rows, y);
        for (long r = 0; r < rows; ++r)
            if (approx_equal(x[static_cast<std::size_t>(r)], y[static_cast<std::size_t>(r)], t)) ir.push_back(r);
        jc[static_cast<std::size_t>(c) + 1] = static_cast<long>(ir.size());
    }
    std::unique_ptr<bool[]> values(new bool[ir.size() + 1]);
    std::fill(values.get(), values.get() + ir.size(), true);
    out = za_obj(ZA_SPARSE_LOGICAL,
                 new sparse_matrix<bool>(rows, cols, static_cast<long>(ir.size()), ir.data(), jc.data(), values.get()));
}

}  // namespace

void isapprox_sparse(const za_obj& a, const za_obj& b, za_obj& out, const approx_tolerance& t) {
    check_sparse_operands(a, b);
    if (is_complex_code(a.type()) || is_complex_code(b.type())) approx_columns<std::complex<double>>(a, b, out, t);
    else approx_columns<double>(a, b, out, t);
}

}  // namespace zelv::internal

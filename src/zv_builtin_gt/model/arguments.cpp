/*
 * Turns argument values into plain contiguous arrays of doubles or strings, counts their elements,
 * and shifts node IDs to positions.
 */
#include "model/arguments.hpp"

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>

namespace zelv::graphtheory {

matrix<double> as_doubles(const value& v) {
    const auto d = internal::matrix_numeric_cast<ZA_DOUBLE>(v);
    return d->payload<matrix<double>>().contiguous();
}

matrix<std::string> as_names(const value& v) {
    value s = v;
    // A value that is neither cell nor char is taken to hold strings already.
    if (v->type() == ZA_CELL) s = internal::cell_as_string_mat(v);
    else if (v->type() == ZA_CHAR) s = internal::char_as_string_mat(v);
    return s->payload<matrix<std::string>>().contiguous();
}

long element_count(const value& v) {
    // A zero dimension makes the count 0; an empty dimension list gives 1.
    long n = 1;
    for (long d : internal::getDimVec(v)) n *= d;
    return n;
}

std::vector<long> id_positions(const matrix<double>& ids) {
    std::vector<long> out(static_cast<std::size_t>(ids.size()));
    const double* p = ids.data();
    // ID 1 becomes position 0; the cast would drop a fraction, so IDs must be whole beforehand.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<long>(p[i]) - 1;
    return out;
}

}  // namespace zelv::graphtheory

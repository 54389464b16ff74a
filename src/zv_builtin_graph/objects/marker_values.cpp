/*
 * Reads property values as dimensions, counts, texts, numbers and rows, builds matrix and scalar
 * values from numbers, and finds a series' index and colour. The shape tests all rest on dimsOf,
 * which gives a null pointer no dimensions, so they accept null. Colours come from the parent
 * axes, looked up through the handle registry at each call.
 */
#include "objects/marker_values.hpp"

#include <cmath>
#include <limits>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"

namespace zelv::graph::marker {

std::vector<long> dimsOf(const value_ptr& v) { return v ? valueDims(*v) : std::vector<long>{}; }

long countOf(const value_ptr& v) {
    const std::vector<long> d = dimsOf(v);
    if (d.empty()) return 0;
    long n = 1;
    for (long k : d) n *= k;
    return n;
}

// A null value has a count of 0 but no dimensions, so it is not empty here; a 3-by-0 matrix is.
bool isEmptyValue(const value_ptr& v) { return !dimsOf(v).empty() && countOf(v) == 0; }

bool isVectorValue(const value_ptr& v) {
    const std::vector<long> d = dimsOf(v);
    // A 1-by-1 scalar counts as a vector.
    return d.size() == 2 && ((d[0] == 1 && d[1] >= 1) || (d[1] == 1 && d[0] >= 1));
}

bool isRowVector(const value_ptr& v) {
    const std::vector<long> d = dimsOf(v);
    return d.size() == 2 && d[0] == 1 && d[1] >= 1;
}

// Relies on the order of the type enumerators: one added between these two would count as numeric.
bool isNumericValue(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }

bool isTextValue(const value_ptr& v) { return v && textOf(*v).has_value(); }

bool textIs(const value_ptr& v, const char* word) {
    if (!v) return false;
    const auto t = textOf(*v);
    return t && equalsIgnoringCase(*t, word);
}

std::vector<double> numbersIn(const value_ptr& v) { return v ? numbersOf(*v) : std::vector<double>{}; }

std::vector<std::vector<double>> rowsIn(const value_ptr& v) {
    const std::vector<long> d = dimsOf(v);
    const std::vector<double> e = numbersIn(v);
    // The size check keeps the indexing below within e.
    if (d.size() != 2 || e.size() != static_cast<std::size_t>(d[0] * d[1])) return {};
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(d[0]), std::vector<double>(static_cast<std::size_t>(d[1])));
    // Elements are stored column by column: in a 2-by-3 matrix, row 1, column 2 is element 2 * 2 +
    // 1 = 5.
    for (long j = 0; j < d[1]; ++j)
        for (long i = 0; i < d[0]; ++i) rows[i][j] = e[static_cast<std::size_t>(j * d[0] + i)];
    return rows;
}

value_ptr matrixValue(const std::vector<std::vector<double>>& rows) {
    // The first row sets the width, so no other row may be shorter.
    const long r = static_cast<long>(rows.size()), c = rows.empty() ? 0 : static_cast<long>(rows[0].size());
    std::vector<double> e(static_cast<std::size_t>(r * c));
    for (long j = 0; j < c; ++j)
        for (long i = 0; i < r; ++i) e[static_cast<std::size_t>(j * r + i)] = rows[i][j];
    return std::make_shared<const za_obj>(e.data(), r, c);
}

value_ptr scalarValue(double v) { return std::make_shared<const za_obj>(v); }

int seriesIndexOf(const GraphicsBase& object) {
    const double d = object.getDoubleProperty("SeriesIndex");
    // Written as a negation so that NaN lands here too; converting NaN or an out-of-range double
    // to int is undefined.
    if (!(d > -2147483648.0)) return std::numeric_limits<int>::min();
    if (d >= 2147483647.0) return std::numeric_limits<int>::max();
    return static_cast<int>(d);
}

const Axis* parentAxisOf(const GraphicsBase& object) {
    // Null when the parent is not an Axis.
    return dynamic_cast<const Axis*>(HandleRegistry::instance().find(object.parent));
}

std::vector<double> seriesColour(const GraphicsBase& object, int index) {
    // Black remains without parent axes, without a colour order entry, or when the entry lacks
    // exactly three components.
    std::vector<double> rgb{0, 0, 0};
    if (const Axis* axes = parentAxisOf(object)) {
        std::vector<double> row;
        if (axes->colorOrderEntry(index, row) && row.size() == 3) rgb = row;
    }
    return rgb;
}

}  // namespace zelv::graph::marker

// Tick-label arguments read into label lists, and numbers written as labels.
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "builtins/axes_builtins.hpp"
#include "builtins/tick_builtins.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

namespace {

// Turns each row of a char matrix into one label, keeping any padding blanks. The column count is
// derived from the size, with a guard against dividing by zero when there are no rows.
void charRows(const za_obj& v, bool polar, std::vector<std::string>& labels) {
    const auto& m = v.payload<matrix<char>>();
    const long rows = m.rows(), cols = m.size() / (rows > 0 ? rows : 1);
    if (m.size() == 0) {
        // A 1-by-0 text is one empty label on cartesian axes; no rows give none.
        if (!polar && rows == 1) labels.emplace_back();
        return;
    }
    for (long i = 0; i < rows; ++i) {
        std::string row;
        // Elements are stored column by column, so row i is read in steps of `rows`. For the rows
        // "abc" and "def" the storage is a d b e c f, and row 0 takes indices 0, 2 and 4.
        for (long j = 0; j < cols; ++j) row += m(i + j * rows);
        labels.push_back(std::move(row));
    }
}

void stringElements(const za_obj& v, std::vector<std::string>& labels) {
    const auto& m = v.payload<matrix<std::string>>();
    for (long k = 0; k < m.size(); ++k) labels.push_back(m(k));
}

// Numbers of a numeric value, up to `limit` labels in all.
void numberLabels(const value_ptr& v, std::size_t limit, std::vector<std::string>& labels) {
    if (isComplexClass(v->type())) {
        const auto z = internal::matrix_numeric_cast(v, ZA_COMPLEX_DOUBLE);
        const auto& m = z->payload<matrix<std::complex<double>>>();
        // The limit is compared with the whole list, so labels added by earlier cell elements
        // count towards it.
        for (long k = 0; k < m.size() && labels.size() < limit; ++k) labels.push_back(complexLabel(m(k).real(), m(k).imag()));
        return;
    }
    const value_ptr real = v->type() == ZA_DOUBLE ? v : internal::matrix_numeric_cast(v, ZA_DOUBLE);
    for (double x : numbersOf(*real)) {
        if (labels.size() >= limit) return;
        labels.push_back(numberLabel(x));
    }
}

// Only numeric, char, logical and string arrays qualify; an empty cell, for instance, does not.
bool isEmptyArray(const za_obj& v) {
    const int t = v.type();
    return (isNumericClass(t) || t == ZA_CHAR || t == ZA_LOGICAL || t == ZA_STRING) && internal::is_empty(v);
}

// One element of a polar label cell; false for an element of no label kind.
bool mixedElement(const value_ptr& e, std::size_t ticks, std::vector<std::string>& labels) {
    // Tested first because an empty numeric array would otherwise add nothing and shift the labels
    // after it. {1, [], 'c'} gives "1", "" and "c".
    if (isEmptyArray(*e)) {
        labels.emplace_back();
        return true;
    }
    if (isNumericClass(e->type())) {
        numberLabels(e, ticks, labels);
        return true;
    }
    if (const auto text = isTextScalar(*e) ? textOf(*e) : std::nullopt) {
        labels.push_back(*text);
        return true;
    }
    // Reached by char arrays that are not a single text, such as several rows; each row becomes a
    // label until the list holds `ticks` entries.
    if (e->type() == ZA_CHAR) {
        std::vector<std::string> rows;
        charRows(*e, true, rows);
        for (std::string& r : rows) {
            if (labels.size() >= ticks) break;
            labels.push_back(std::move(r));
        }
        return true;
    }
    return false;
}

}  // namespace

std::string numberLabel(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-Inf" : "Inf";
    // Large enough for the longest "%f" output: a sign, 309 integer digits, the point and six
    // decimals make 317 characters.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%f", x);
    return trimTrailingZeros(buf);
}

// The sign is written separately from the magnitude, so (1, -2) gives "1-2i". A NaN imaginary part
// takes its sign from the sign bit, since comparing it with zero is false.
std::string complexLabel(double re, double im) {
    const std::string imag = numberLabel(std::abs(im));
    return numberLabel(re) + (im < 0 || (std::isnan(im) && std::signbit(im)) ? "-" : "+") + imag + "i";
}

// Appends to `labels` without clearing it. When a polar cell is refused, labels from its earlier
// elements remain in the list, so the caller should use it only on true.
bool readTickLabels(const value_ptr& value, bool polar, std::size_t ticks, std::vector<std::string>& labels) {
    const int type = value->type();
    if (type == ZA_STRING) {
        stringElements(*value, labels);
        return true;
    }
    if (type == ZA_CHAR) {
        charRows(*value, polar, labels);
        return true;
    }
    if (isNumericClass(type)) {
        // Converting -1 to size_t gives its largest value, which serves as no limit.
        numberLabels(value, polar ? ticks : static_cast<std::size_t>(-1), labels);
        return true;
    }
    if (type != ZA_CELL) return false;
    if (value->is_cell_of_char_vector()) {
        // A cell made only of char vectors is read in full for both forms; `ticks` does not
        // shorten it.
        for (const value_ptr& e : cellElements(value)) labels.push_back(textOf(*e).value_or(""));
        return true;
    }
    if (!polar) return false;
    for (const value_ptr& e : cellElements(value)) {
        // Checked before the element is examined, so elements beyond the last tick are ignored
        // even when their kind would be refused.
        if (labels.size() >= ticks) break;
        if (!mixedElement(e, ticks, labels)) return false;
    }
    return true;
}

}  // namespace zelv::graph

/*
 * Reads dense numeric values as doubles and turns them into lines under an axes, the steps the
 * plotting builtins share. The value readers dispatch on the type code and give zero or an empty
 * vector for anything else, so a caller can measure a value without testing it first. A call runs
 * addSeriesLine once per line, each time appending to the caller's list, and then hands that list
 * to finishPlotCall. Drawing starts from a line's drawing record instead: the style functions copy
 * it into renderer styles, and markerPoints filters the marker indices.
 */
#include "plot2d/plot_series.hpp"

#include <cmath>
#include <complex>
#include <memory>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/line_objects.hpp"
#include "queue/callback_queue.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// A missing payload or a type outside the dense list gives null, which the size functions turn
// into 0. The pointer looks into the value's payload, so it must not outlive the value.
const matrix_base* numericArray(const za_obj& v) {
    if (!v.has_payload()) return nullptr;
    switch (v.type()) {
#define ZV_NUMERIC_CASE(T, CODE) \
    case CODE:                   \
        return &v.payload<matrix<T>>();
        ZV_DENSE_ELEMENT_TYPES(ZV_NUMERIC_CASE)
#undef ZV_NUMERIC_CASE
        default:
            return nullptr;
    }
}

template <class T> double realPart(const T& v) { return static_cast<double>(v); }
template <class T> double realPart(const std::complex<T>& v) { return static_cast<double>(v.real()); }

template <class T> void appendReal(const matrix<T>& m, std::vector<double>& out) {
    const long n = m.size();
    out.resize(static_cast<std::size_t>(n));
    // Two subscripts run down each column in turn, so a 2-by-3 matrix is read as (0,0), (1,0),
    // (0,1) and so on; other dimension counts use the linear index.
    if (m.ndims() == 2) {
        const long r = m.rows(), c = m.cols();
        std::size_t k = 0;
        for (long j = 0; j < c; ++j)
            for (long i = 0; i < r; ++i) out[k++] = realPart(m(i, j));
    } else {
        for (long i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = realPart(m(i));
    }
}

}  // namespace

bool isNumericValue(const value_ptr& value) {
    // The range test relies on the numeric type codes lying together between these two.
    return value && value->type() >= ZA_INT8 && value->type() <= ZA_COMPLEX_SINGLE;
}

bool isComplexValue(const value_ptr& value) {
    return value && (value->type() == ZA_COMPLEX_DOUBLE || value->type() == ZA_COMPLEX_SINGLE);
}

long rowsOf(const za_obj& value) {
    const matrix_base* m = numericArray(value);
    return m ? m->rows() : 0;
}

long colsOf(const za_obj& value) {
    const matrix_base* m = numericArray(value);
    if (!m) return 0;
    long c = 1;
    // A 2-by-3-by-4 array reports 12 columns, so rows times columns still gives its 24 elements.
    for (long k = 1; k < m->ndims(); ++k) c *= m->dim(k);
    return c;
}

long numelOf(const za_obj& value) { return rowsOf(value) * colsOf(value); }

long ndimsOf(const za_obj& value) {
    const matrix_base* m = numericArray(value);
    return m ? m->ndims() : 0;
}

std::vector<double> realElements(const za_obj& value) {
    std::vector<double> out;
    if (!value.has_payload()) return out;
    switch (value.type()) {
#define ZV_REAL_CASE(T, CODE)                              \
    case CODE:                                             \
        appendReal(value.payload<matrix<T>>(), out);       \
        break;
        ZV_DENSE_ELEMENT_TYPES(ZV_REAL_CASE)
#undef ZV_REAL_CASE
        default:
            break;
    }
    return out;
}

value_ptr makeColumnsMatrixValue(const std::vector<double>& numbers) {
    const long n = static_cast<long>(numbers.size());
    auto* m = new matrix<double>(1, n);
    for (long k = 0; k < n; ++k) (*m)(0, k) = numbers[static_cast<std::size_t>(k)];
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

value_ptr makeScalarValue(double v) { return std::make_shared<const za_obj>(v); }

bool holdsProperty(const NameValueMap& pairs, const char* name) {
    for (const std::string& held : pairs.order)
        if (equalsIgnoringCase(held, name)) return true;
    return false;
}

void finishPlotCall(Axis& axes, outputs_t& out, const CreatedObjects& created) {
    axes.nextPlotPending = true;
    axes.refresh();
    CallBack::instance().post(axes.parent, -1, -1);
    if (!out.empty()) setHandleOutput(out[0], created);
}

LineObject* addSeriesLine(Axis& axes, const std::string& plotType, DataEntries data, const NameValueMap* lineSpec,
                          const NameValueMap& pairs, CreatedObjects& created, bool defaultMarkerIndices) {
    auto* line = new LineObject(axes.handle, "Line", plotType);
    // Recorded before any property is set, so the caller's list already holds the line if a setter
    // throws.
    created.push_back(line);
    axes.nextPlotPending = false;
    // Counted before the loop below moves the values out of data. No data, or a null last value,
    // counts as 0 points.
    const long n = data.empty() || !data.back().second ? 0 : numelOf(*data.back().second);
    for (auto& [name, value] : data) line->setProperty(name, std::move(value));
    // The LineSpec is the caller's own choice: set through the line's setter, its modes manual.
    if (lineSpec)
        for (const std::string& name : lineSpec->order) line->setProperty(name, lineSpec->entries.at(name));
    // The pairs come after the LineSpec so that a property named in both ends with the pair's
    // value.
    line->applyProperties(pairs);
    if (defaultMarkerIndices && !holdsProperty(pairs, "MarkerIndices")) {
        auto* m = new matrix<double>(1, n);
        for (long k = 0; k < n; ++k) (*m)(0, k) = static_cast<double>(k + 1);
        line->setProperty("MarkerIndices", std::make_shared<const za_obj>(ZA_DOUBLE, m));
    }
    // The line did not use up an automatic index, so the counter steps back by one. The qualified
    // call runs the base setter directly and bypasses any override in Axis.
    if (holdsProperty(pairs, "SeriesIndex"))
        axes.GraphicsBase::setProperty("NextSeriesIndex", makeScalarValue(axes.getDoubleProperty("NextSeriesIndex") - 1));
    return line;
}

std::vector<std::size_t> markerPoints(LineObject& line, const std::vector<double>& indices, std::size_t count) {
    std::vector<std::size_t> kept;
    kept.reserve(indices.size());
    bool invalid = false;
    for (double x : indices) {
        // NaN fails both comparisons and is dropped. With 5 points, 2.7 is kept as 0-based point
        // 1, while 0.5 and 5.5 are dropped; order and duplicates stay.
        if (x >= 1 && x <= static_cast<double>(count)) {
            kept.push_back(static_cast<std::size_t>(x) - 1);
        } else {
            invalid = true;
        }
    }
    if (invalid && line.warnInvalidMarkerIndices) {
        line.warnInvalidMarkerIndices = false;
        write_to_cout(msg::tr("警告：'MarkerIndices' 属性包含无效的索引。将仅显示小于或等于数据点数目的索引的标记。\n"));
    }
    return kept;
}

MarkerDrawStyle markerDrawStyleOf(const DrawRecord& record) {
    MarkerDrawStyle s;
    if (record.style.markerSize) s.markerSize = record.style.markerSize;
    s.lineWidth = record.style.edgeWidth;
    s.marker = record.style.marker;
    s.edgeColor = record.style.edgeColor;
    s.faceColor = record.style.faceColor;
    return s;
}

LineDrawStyle lineDrawStyleOf(const DrawRecord& record) {
    LineDrawStyle s;
    s.lineWidth = record.lineWidth;
    s.lineStyle = record.lineStyle;
    if (record.color) s.color = record.color;
    s.markerStyle = markerDrawStyleOf(record);
    return s;
}

double radialOriginOf(const GraphicsBase* axes) {
    // The cast gives null for a null pointer as well as for axes without the interface, so both
    // yield 0.
    const auto* source = dynamic_cast<const RadialOriginSource*>(axes);
    return source ? source->radialOrigin() : 0.0;
}

}  // namespace zelv::graph

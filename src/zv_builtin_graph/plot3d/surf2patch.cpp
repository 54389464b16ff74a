// surf2patch: the grid of a surface (an object or the arrays) as patch faces, vertices and
// per-vertex colours. Vertices run down the columns of the grid, column after column.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/surface_object.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/grid_data.hpp"
#include "plot3d/surfaces3d.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"

namespace zelv::graph {

namespace {

// X, Y, Z and, when given and not empty, CD; `triangles` set by a trailing text.
std::vector<value_ptr> collectSurf2patchData(const inputs_t& in, bool& triangles) {
    // k counts the arguments still treated as data. A text at the end is dropped from the count
    // whatever it says, since its content is not compared. The input list must not be empty here;
    // surf2patchBody checks that first.
    std::size_t k = in.size();
    if (isTextScalar(*in[k - 1])) {
        triangles = true;
        --k;
    }
    // The accepted counts are 1 (Z), 2 (Z and colours), 3 (X, Y, Z) and 4 (all of them). Zero is
    // left when the text was the sole argument.
    if (k == 0 || k == 5) msg::arg_error("输入参数的数目不正确。");
    // An odd count ends with Z and an even one has the colours after it: k = 1, 2, 3, 4 gives
    // index 0, 0, 2, 2. For k = 1 the unsigned subtraction wraps and the added 1 brings it back to
    // 0.
    const std::size_t zAt = k - 2 + k % 2;
    for (std::size_t i = 0; i < k; ++i) {
        if (!isNumericValue(in[i])) msg::arg_error("数据必须为数组。");
        if (i == zAt && numelOf(*in[i]) == 0) msg::arg_error("Z 的大小必须为 2x2 或更大。");
    }
    const value_ptr z = doubleValueOf(in[zAt]);
    if (ndimsOf(*z) > 2) msg::arg_error("Z 必须为 2 维数组。");
    const long m = rowsOf(*z), n = colsOf(*z);
    if (m < 2 || n < 2) msg::arg_error("Z 的大小必须为 2x2 或更大。");
    std::vector<value_ptr> data;
    if (k > 2) {
        const value_ptr x = doubleValueOf(in[0]), y = doubleValueOf(in[1]);
        if (ndimsOf(*x) > 2 || ndimsOf(*y) > 2) msg::arg_error("X 和 Y 必须为 2 维数组。");
        // X and Y that are both empty count as not given and take the default coordinates further
        // down; one empty without the other is an error.
        const bool xEmpty = numelOf(*x) == 0, yEmpty = numelOf(*y) == 0;
        if (xEmpty != yEmpty) msg::arg_error("X、Y 必须都为空值或非空值。");
        if (!xEmpty) {
            // For a 3x4 Z, a vector X needs 4 elements and a vector Y needs 3, in either
            // orientation. Anything that is not a vector must be 3x4 itself.
            if (isNonEmptyVector(*x) ? numelOf(*x) != n : rowsOf(*x) != m || colsOf(*x) != n)
                msg::arg_error("X 的大小必须与 Z 的大小或 Z 的列数匹配。");
            if (isNonEmptyVector(*y) ? numelOf(*y) != m : rowsOf(*y) != m || colsOf(*y) != n)
                msg::arg_error("Y 的大小必须与 Z 的大小或 Z 的行数匹配。");
            data = {x, y};
        }
    }
    if (data.empty()) data = {countingValue(n, true), countingValue(m, false)};
    data.push_back(z);
    // An empty colour argument is left out, so the caller sees three entries and reports no
    // colours.
    if (k % 2 == 0 && numelOf(*in[k - 1]) > 0) data.push_back(doubleValueOf(in[k - 1]));
    return data;
}

// The colour array as (d1 d2)-by-(d3 d4 ...), its elements in storage order.
std::shared_ptr<za_obj> colourMatrix(const value_ptr& cd) {
    // The first two dimensions fold into rows and the others into columns. A 2x3x3 array becomes
    // 6x3, and its row k then belongs to vertex k, because both run down the columns of the grid.
    const std::vector<long> dims = valueDims(*cd);
    const long rows = dims.empty() ? 0 : dims[0] * (dims.size() > 1 ? dims[1] : 1);
    long cols = 1;
    for (std::size_t k = 2; k < dims.size(); ++k) cols *= dims[k];
    if (dims.empty() || rows == 0) return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 1));
    const std::vector<double> all = realElements(*cd);
    auto* m = new matrix<double>(rows, cols);
    std::copy(all.begin(), all.end(), m->data());
    return std::make_shared<za_obj>(ZA_DOUBLE, m);
}

}  // namespace

// Both input forms end up in `data` as X, Y, Z and perhaps colours, and one path then builds the
// matrices. The outputs are one structure or up to three separate values.
void surf2patchBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 5) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 3) msg::core_arg_error("输出参数过多。");
    bool triangles = false;
    std::vector<value_ptr> data;
    if (isHandleOfType(in[0], "Surface", false) == 0) {
        if (in.size() > 2 || (in.size() == 2 && !isTextScalar(*in[1]))) msg::arg_error("Z 的大小必须为 2x2 或更大。");
        triangles = in.size() == 2;
        std::vector<GraphicsBase*> objects;
        // When the argument holds several objects, the first one is used.
        objectsFromArgument(in[0], objects);
        const GraphicsBase* s = objects.empty() ? nullptr : objects[0];
        if (!s) msg::arg_error("图形句柄不存在。");
        for (const char* name : {"XData", "YData", "ZData", "CData"}) {
            value_ptr v = s->getPropertyValue(name);
            // A property without a value becomes a 0x0 matrix, so that `data` keeps its four
            // positions and can be indexed and measured below.
            if (!v) v = std::make_shared<const za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
            data.push_back(isNumericValue(v) ? doubleValueOf(v) : v);
        }
    } else {
        data = collectSurf2patchData(in, triangles);
    }
    const value_ptr& z = data[2];
    const long m = rowsOf(*z), n = colsOf(*z);
    // The grid read in place: a vector X runs along the columns, a vector Y down the rows.
    const auto numbers = [](const value_ptr& v) -> const double* {
        // The pointer looks into the value held by `data`, so it is valid only while `data` lives.
        // Values that are not double give null, which the grid test catches.
        return v && v->type() == ZA_DOUBLE && v->has_payload() ? v->payload<matrix<double>>().data() : nullptr;
    };
    const double *xs = numbers(data[0]), *ys = numbers(data[1]), *zs = numbers(z);
    const bool xVector = isNonEmptyVector(*data[0]), yVector = isNonEmptyVector(*data[1]);
    const auto fits = [&](const value_ptr& v, bool vector, long along) {
        return vector ? numelOf(*v) == along : rowsOf(*v) == m && colsOf(*v) == n;
    };
    // Data read from an object has not passed the size checks of collectSurf2patchData, so the
    // shapes are tested here. A mismatch gives empty faces and vertices, not an error.
    const bool grid = m > 0 && n > 0 && xs && ys && zs && fits(data[0], xVector, n) && fits(data[1], yVector, m);
    const long vertexCount = grid ? m * n : 0;
    auto* vertices = new matrix<double>(vertexCount, vertexCount ? 3 : 0);
    if (grid) {
        double* vx = vertices->data();
        double* vy = vx + vertexCount;
        for (long c = 0; c < n; ++c)
            for (long r = 0; r < m; ++r) {
                vx[c * m + r] = xVector ? xs[c] : xs[c * m + r];
                vy[c * m + r] = yVector ? ys[r] : ys[c * m + r];
            }
        // Z is already stored column after column, the same order as the vertices, so it fills the
        // third column in one copy.
        std::copy(zs, zs + vertexCount, vy + vertexCount);
    }
    const long cells = grid && m > 1 && n > 1 ? (m - 1) * (n - 1) : 0;
    const long faceRows = triangles ? 2 * cells : cells;
    const long faceCols = faceRows ? (triangles ? 3 : 4) : 0;
    auto* faces = new matrix<double>(faceRows, faceCols);
    double* column = faces->data();
    long f = 0;
    // f is not reset between the passes: the first triangles of all cells fill the upper half of
    // the rows, the second ones the lower half. The test on `cells` keeps the loop from writing
    // into an empty matrix when the grid was refused.
    for (int pass = 0; pass < (triangles ? 2 : 1); ++pass)
        for (long c = 0; c + 1 < n && cells; ++c)
            for (long r = 0; r + 1 < m; ++r, ++f) {
                // Vertex numbers start at 1, and the next grid column is m further on. With m = 3
                // the first cell gives the quad 1 4 5 2, or the triangles 1 4 5 and 1 5 2, which
                // share the diagonal from 1 to 5.
                const double i = static_cast<double>(c * m + r + 1), md = static_cast<double>(m);
                if (!triangles) {
                    column[f] = i, column[f + faceRows] = i + md, column[f + 2 * faceRows] = i + md + 1, column[f + 3 * faceRows] = i + 1;
                } else if (pass == 0) {
                    column[f] = i, column[f + faceRows] = i + md, column[f + 2 * faceRows] = i + md + 1;
                } else {
                    column[f] = i, column[f + faceRows] = i + md + 1, column[f + 2 * faceRows] = i + 1;
                }
            }
    const auto faceValue = std::make_shared<za_obj>(ZA_DOUBLE, faces);
    const auto vertexValue = std::make_shared<za_obj>(ZA_DOUBLE, vertices);
    const std::shared_ptr<za_obj> colours = data.size() > 3 && isNumericValue(data[3]) ? colourMatrix(data[3]) : nullptr;
    if (out.size() == 1) {
        auto* s = new structure();
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
        s->set_field("faces", faceValue, false);
        s->set_field("vertices", vertexValue, false);
        // The field is absent without colours, while the form with three outputs returns a 0x0
        // matrix in that case.
        if (colours) s->set_field("facevertexcdata", colours, false);
        out[0] = result;
        return;
    }
    out[0] = faceValue;
    out[1] = vertexValue;
    if (out.size() > 2) out[2] = colours ? colours : std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
}

}  // namespace zelv::graph

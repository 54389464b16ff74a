// meshgrid: coordinate arrays of a 2-D or 3-D grid in x's class.
#include <stdexcept>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "element_kinds.hpp"
#include "shape_builtins.hpp"

namespace zelv::internal {

// Expands up to three coordinate vectors into full grid arrays, stored column by column.
// builtin_meshgrid decides between two and three dimensions and dispatches on x's element type;
// meshgrid_build brings y and z to that type, creates the outputs and fills them in one pass.
const char* const k_meshgrid_help =
    "\n"
    "meshgrid 二维和三维网格。\n"
    "\n"
    "    [X,Y] = meshgrid(x,y) 基于向量 x 和 y 返回二维网格坐标：X 的每一行是 x 的副本，\n"
    "    Y 的每一列是 y 的副本；X 与 Y 为 length(y)×length(x) 数组。\n"
    "    [X,Y] = meshgrid(x) 等同于 meshgrid(x,x)。\n"
    "    [X,Y,Z] = meshgrid(x,y,z) 返回三维网格坐标，大小为 length(y)×length(x)×length(z)。\n"
    "    [X,Y,Z] = meshgrid(x) 等同于 meshgrid(x,x,x)。\n"
    "\n"
    "示例：\n"
    "    [X,Y] = meshgrid(1:3, 1:2)\n";

namespace {

// y and z take x's class: numeric, char and logical values are converted, others refused.
std::shared_ptr<const za_obj> in_class_of(const std::shared_ptr<const za_obj>& v, int type) {
    if (v->type() == type) return v;
    const int t = v->type();
    std::shared_ptr<za_obj> c;
    if (t >= ZA_INT8 && t <= ZA_LOGICAL) c = matrix_numeric_cast(v, type);
    if (!c) msg::arg_error("meshgrid 不支持 %s 类型的输入。", type_str(t));
    return c;
}

template <class T>
void meshgrid_build(const shape_inputs& in, shape_outputs& out, bool three_d) {
    const int code = in[0]->type();
    const auto x_value = in[0];
    // Omitted vectors fall back to x. In the 2-D case z is x as well, but it is never read, since
    // nz is 1 and a third output exists only in 3-D.
    const auto y_value = in.size() >= 2 ? in_class_of(in[1], code) : in[0];
    const auto z_value = in.size() == 3 ? in_class_of(in[2], code) : in[0];
    const matrix<T> x = x_value->payload<matrix<T>>().contiguous();
    const matrix<T> y = y_value->payload<matrix<T>>().contiguous();
    const matrix<T> z = z_value->payload<matrix<T>>().contiguous();
    const long nx = x.size(), ny = y.size(), nz = three_d ? z.size() : 1;
    const std::size_t count = out.size();
    std::vector<matrix<T>*> arrays;
    for (std::size_t k = 0; k < count; ++k) {
        arrays.push_back(new matrix<T>(0, 0));
        out[k] = std::make_shared<za_obj>(code, arrays.back());
    }
    // If a vector is empty, the outputs stay 0 by 0; the lengths of the others don't show in the
    // size.
    if (nx == 0 || ny == 0 || nz == 0) return;
    const std::vector<long> dims = three_d ? std::vector<long>{ny, nx, nz} : std::vector<long>{ny, nx};
    // Must stay ahead of the resize and of the plain product nx * ny below.
    shape::checked_product(dims);
    for (matrix<T>* a : arrays) a->resize(dims);
    const long page = nx * ny;
    for (long p = 0; p < nz; ++p)
        for (long c = 0; c < nx; ++c)
            for (long r = 0; r < ny; ++r) {
                // The row index runs fastest. With ny = 2 and nx = 3, r = 1 and c = 2 give i = 5
                // on page 0 and 11 on page 1.
                const long i = r + ny * c + page * p;
                arrays[0]->data()[i] = x[c];
                if (count >= 2) arrays[1]->data()[i] = y[r];
                if (count >= 3) arrays[2]->data()[i] = z[p];
            }
}

}  // namespace

void builtin_meshgrid(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 1, 3, 3);
    if (in.size() == 2 && out.size() == 3) msg::arg_error("输入参数的数目不足。");
    // A lone x gives a 3-D grid only if three outputs are requested, whereas three inputs do so
    // even for one output.
    const bool three_d = in.size() == 3 || (in.size() == 1 && out.size() == 3);
    visit_dense<is_dense_numeric>(
        in[0]->type(), [&]<class T>() { meshgrid_build<T>(in, out, three_d); },
        [&] { msg::arg_error("meshgrid 不支持 %s 类型的输入。", type_str(in[0]->type())); });
}

}  // namespace zelv::internal

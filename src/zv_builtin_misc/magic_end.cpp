// The value of `end` inside an index: the fallback for the value model's own types.
#include "misc_builtins.hpp"
#include "misc_message.hpp"
#include "payload_shape.hpp"

#include <zelvara/zv_core/container_base.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal::misc {

namespace {

long index_position(const za_obj& v)
{
    if (v.type() != ZA_INT32)
        arg_error("magic_end: 索引必须为整数。");
    const auto& m = v.payload<matrix<int>>();
    if (!m.is_scalar())
        arg_error("magic_end: 索引必须为整数标量。");
    return m(0);
}

// The last index of position k among n: the product of the trailing dims for the last index.
double end_value(const std::vector<long>& dims, long k, long n)
{
    const long d = static_cast<long>(dims.size());
    if (k < 0 || k >= d)
        return 1.0;
    if (n != k + 1)
        return static_cast<double>(dims[k]);
    long product = 1;
    for (long i = k; i < d; ++i)
        product *= dims[i];
    return static_cast<double>(product);
}

}  // namespace

void magic_end(builtin_inputs& in, builtin_outputs& out)
{
    if (in.size() <= 2)
        throw std::invalid_argument(core_tr("输入参数过少。"));
    check_counts(in.size(), 3, 3, out.size(), 1, 1);
    const long k = index_position(*in[1]);
    const long n = index_position(*in[2]);
    const za_obj& x = *in[0];
    const std::vector<long>* dims = nullptr;
    if (const matrix_base* m = array_payload(x); m && x.type() <= ZA_SPARSE_LOGICAL)
        dims = &m->dim_vec();
    else if (const container_base* c = container_payload(x))
        dims = &c->dim_vec();
    else if (x.type() == ZA_HANDLE && x.has_payload())
        dims = &x.payload<handle>().dim_vec();
    else if (x.type() == ZA_EXTERN)
        arg_error("不支持外部对象使用 end 作为下标。");
    if (!dims)
        arg_error("magic_end: 该对象不支持取下标。");
    set_output(out, 0, za_obj(end_value(*dims, k, n)));
}

}  // namespace zelv::internal::misc

// The two builtins through which the evaluator steps a for statement over its range.
#include "for_loop/foreach_iterator.hpp"
#include "misc_builtins.hpp"
#include "misc_message.hpp"

#include <complex>
#include <string>

#include <zelvara/zv_core/element_dispatch.hpp>

namespace zelv::internal::misc {

namespace {

template <class E>
foreach_iterator_base* array_iterator(const std::shared_ptr<const za_obj>& range)
{
    return new foreach_iterator_matrix<matrix<E>>(range);
}

foreach_iterator_base* make_iterator(const std::shared_ptr<const za_obj>& range)
{
    return visit_dense<is_dense>(
        range->type(), [&]<class T>() { return array_iterator<T>(range); },
        [&]() -> foreach_iterator_base* {
            switch (range->type()) {
            case ZA_STRING: return array_iterator<std::string>(range);
            case ZA_EXTERN: return new foreach_iterator_matrix<extern_obj_base>(range);
            default: arg_error("%s 类型的对象不支持 for 循环的遍历", range->brief_type_str().c_str());
            }
        });
}

// Iterator values are made by foreach_init only; anything else is refused, not trusted.
foreach_iterator_base& iterator_of(const za_obj& value)
{
    foreach_iterator_base* it = nullptr;
    if (value.type() == ZA_EXTERN && value.has_payload())
        it = dynamic_cast<foreach_iterator_base*>(&const_cast<za_obj&>(value).payload<extern_obj_base>());
    if (!it)
        run_error("内部错误：无法获取 for 循环变量的值。");
    return *it;
}

bool requests_no_output(const za_obj* slot)
{
    return slot && slot->type() == ZA_VOID && slot->has_payload() && (slot->payload<za_void_flag>() & 1);
}

void check_slots(const builtin_inputs& in, const builtin_outputs& out, std::size_t nout)
{
    if (in.empty() || !in[0])
        throw std::invalid_argument(core_tr("输入参数过少。"));
    if (out.size() < nout)
        throw std::invalid_argument(core_tr("输出参数过少。"));
}

}  // namespace

void foreach_init(builtin_inputs& in, builtin_outputs& out)
{
    check_slots(in, out, 2);
    for (auto& slot : out)
        if (!slot)
            slot = std::make_shared<za_obj>();
    std::unique_ptr<foreach_iterator_base> owned(make_iterator(in[0]));
    foreach_iterator_base* it = owned.get();
    *out[0] = za_obj(static_cast<const extern_obj_base*>(owned.release()));
    const long count = it->step_count();
    *out[1] = za_obj(count);
}

void foreach_iterate(builtin_inputs& in, builtin_outputs& out)
{
    check_slots(in, out, 1);
    foreach_iterator_base& it = iterator_of(*in[0]);
    if (!requests_no_output(out[0].get()))
        out[0] = it.current_value();
    it.advance();
}

}  // namespace zelv::internal::misc

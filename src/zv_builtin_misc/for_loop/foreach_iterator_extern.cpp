#include "for_loop/foreach_iterator.hpp"

#include "extension_bridge.hpp"
#include "misc_message.hpp"
#include "payload_shape.hpp"

#include <zelvara/zv_core/overload_check_failure.hpp>

namespace zelv {

namespace {

[[noreturn]] void refuse_for()
{
    internal::misc::arg_error("该外部对象不支持用于 for。");
}

// One call of the class's "for" overload, with no output requested but one slot offered.
internal::misc::extension_outputs call_for_overload(const internal::misc::extension_args& args)
{
    internal::misc::extension_outputs outputs{za_obj::make_void(1)};
    try {
        internal::misc::apply_extension_overload("for", args, outputs);
    } catch (const overload_check_failure&) {
        refuse_for();
    }
    if (outputs.size() != 1 || !outputs[0])
        refuse_for();
    return outputs;
}

}  // namespace

foreach_iterator_matrix<extern_obj_base>::foreach_iterator_matrix(const std::shared_ptr<const za_obj>& range)
    : source_(range)
{
    make_index(0);
}

foreach_iterator_matrix<extern_obj_base>::foreach_iterator_matrix(const foreach_iterator_matrix& other)
    : foreach_iterator_base(other), source_(other.source_), count_(other.count_)
{
    make_index(*other.index_slot_);
}

void foreach_iterator_matrix<extern_obj_base>::make_index(unsigned long step)
{
    index_ = std::make_unique<za_obj>(step);
    index_->copy_on_write(false);
    index_slot_ = &index_->payload<matrix<unsigned long>>()[0];
}

long foreach_iterator_matrix<extern_obj_base>::step_count()
{
    auto outputs = call_for_overload({source_.get()});
    const za_obj& n = *outputs[0];
    const matrix_base* m = n.type() >= ZA_INT8 && n.type() <= ZA_UINT64 ? internal::misc::array_payload(n) : nullptr;
    if (!m || !m->is_scalar())
        refuse_for();
    count_ = n.as_int();
    return count_;
}

std::shared_ptr<za_obj> foreach_iterator_matrix<extern_obj_base>::current_value()
{
    if (count_ >= 0 && static_cast<long>(*index_slot_) >= count_)
        internal::misc::run_error("内部错误：无法获取 for 循环变量的值。");
    auto outputs = call_for_overload({source_.get(), index_.get()});
    return outputs[0];
}

void foreach_iterator_matrix<extern_obj_base>::advance()
{
    if (count_ >= 0 && static_cast<long>(*index_slot_) >= count_)
        internal::misc::run_error("内部错误：无法获取 for 循环变量的值。");
    ++*index_slot_;
}

}  // namespace zelv

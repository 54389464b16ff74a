#include "for_loop/foreach_iterator.hpp"

#include "misc_message.hpp"

#include <algorithm>
#include <complex>
#include <string>

namespace zelv {

template <class E>
foreach_iterator_matrix<matrix<E>>::foreach_iterator_matrix(const std::shared_ptr<const za_obj>& range)
    : source_(range)
{
    const auto& m = range->payload<matrix<E>>();
    // Steps walk one contiguous column-major block; a strided view is compacted once.
    if (!m.is_contiguous())
        source_ = std::make_shared<za_obj>(static_cast<int>(range->type()), new matrix<E>(m.contiguous()));
    const auto& block = source_->payload<matrix<E>>();
    const auto& dims = block.dim_vec();
    rows_ = dims.empty() ? 1 : dims[0];
    count_ = 1;
    for (std::size_t i = 1; i < dims.size(); ++i)
        count_ *= dims[i];
    cursor_ = block.data();
    renew_holder();
}

template <class E>
void foreach_iterator_matrix<matrix<E>>::renew_holder()
{
    auto* column = new matrix<E>(rows_, 1, 0);
    column_ = column->data();
    if (holder_)
        *holder_ = za_obj(static_cast<int>(matrix_elem_traits<E>::code), column);
    else
        holder_ = std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<E>::code), column);
}

template <class E>
void foreach_iterator_matrix<matrix<E>>::check_not_past_end() const
{
    if (taken_ >= count_)
        internal::misc::run_error("内部错误：无法获取 for 循环变量的值。");
}

template <class E>
std::shared_ptr<za_obj> foreach_iterator_matrix<matrix<E>>::current_value()
{
    check_not_past_end();
    // A caller that kept the last step's value without unsharing it keeps it unchanged.
    if (holder_->payload_use_count() > 1)
        renew_holder();
    if (rows_ == 1)
        column_[0] = cursor_[0];
    else if (rows_ > 1)
        std::copy_n(cursor_, rows_, column_);
    return holder_;
}

template <class E>
void foreach_iterator_matrix<matrix<E>>::advance()
{
    check_not_past_end();
    cursor_ += rows_;
    ++taken_;
}

#define ZV_FOREACH_INSTANTIATE(E) template class foreach_iterator_matrix<matrix<E>>;
#define ZV_FOREACH_INSTANTIATE_OF(T, CODE) ZV_FOREACH_INSTANTIATE(T)
ZV_DENSE_ELEMENT_TYPES(ZV_FOREACH_INSTANTIATE_OF)
#undef ZV_FOREACH_INSTANTIATE_OF
ZV_FOREACH_INSTANTIATE(std::string)
#undef ZV_FOREACH_INSTANTIATE

}  // namespace zelv

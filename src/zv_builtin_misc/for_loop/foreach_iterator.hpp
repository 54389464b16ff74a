#pragma once
// The iterators behind a for statement's iterator value: one step is one column of an array,
// or one call of an extern class's "for" overload.
#include <memory>

#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

class foreach_iterator_base : public extern_obj_base {
public:
    // The value of the current step; the cursor does not move.
    virtual std::shared_ptr<za_obj> current_value() = 0;
    virtual void advance() = 0;
    virtual long step_count() = 0;
};

template <class Source>
class foreach_iterator_matrix;

// Columns of a dense array. The value returned by current_value is a holder made once and
// refilled by every step.
template <class E>
class foreach_iterator_matrix<matrix<E>> final : public foreach_iterator_base {
public:
    explicit foreach_iterator_matrix(const std::shared_ptr<const za_obj>& range);
    extern_obj_base* dup() const override { return new foreach_iterator_matrix(*this); }
    std::shared_ptr<za_obj> current_value() override;
    void advance() override;
    long step_count() override { return count_; }

private:
    void check_not_past_end() const;
    void renew_holder();

    std::shared_ptr<const za_obj> source_;
    long count_ = 0;
    long rows_ = 1;
    const E* cursor_ = nullptr;
    long taken_ = 0;
    std::shared_ptr<za_obj> holder_;
    E* column_ = nullptr;
};

// Steps of an extern object, asked of its class's "for" overload.
template <>
class foreach_iterator_matrix<extern_obj_base> final : public foreach_iterator_base {
public:
    explicit foreach_iterator_matrix(const std::shared_ptr<const za_obj>& range);
    foreach_iterator_matrix(const foreach_iterator_matrix& other);
    extern_obj_base* dup() const override { return new foreach_iterator_matrix(*this); }
    std::shared_ptr<za_obj> current_value() override;
    void advance() override;
    long step_count() override;

private:
    void make_index(unsigned long step);

    // Kept referenced, so that the object outlives the loop whatever the caller does.
    std::shared_ptr<const za_obj> source_;
    std::unique_ptr<za_obj> index_;
    unsigned long* index_slot_ = nullptr;
    // -1 until step_count has answered.
    long count_ = -1;
};

#define ZV_FOREACH_EXTERN(E) extern template class foreach_iterator_matrix<matrix<E>>;
#define ZV_FOREACH_EXTERN_OF(T, CODE) ZV_FOREACH_EXTERN(T)
ZV_DENSE_ELEMENT_TYPES(ZV_FOREACH_EXTERN_OF)
#undef ZV_FOREACH_EXTERN_OF
ZV_FOREACH_EXTERN(std::string)
#undef ZV_FOREACH_EXTERN

}  // namespace zelv

// Comma-separated lists.

#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

// Copies a list either by sharing its element objects or by copying each one. The deep form
// dereferences every element, so none may be null.
VariableList::VariableList(VariableList const& other, bool deep)
{
    if (!deep) {
        data_ = other.data_;
        return;
    }
    data_.reserve(other.data_.size());
    for (auto const& e : other.data_) data_.push_back(std::make_shared<za_obj>(*e));
}

}  // namespace zelv

#pragma once
// The selection kernels of maxk and mink: one template over the element type and the ordering,
// its members for every element type, comparison method and direction.
#include <cstdint>
#include <memory>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::maxk {

using inputs_t = std::vector<std::shared_ptr<const za_obj>>;
using outputs_t = std::vector<std::shared_ptr<za_obj>>;

// B (and with two output slots the double positions I) of the k first elements of every slice;
// dim is 1-based, or -1 for the first dimension whose length is not 1.
using select_k_kernel = void (*)(const std::shared_ptr<const za_obj>& a, outputs_t& out, std::int64_t k,
                                 std::int64_t dim);

// The six members of one element type, by method code (0 'auto', 1 'real', 2 'abs') and by
// direction (0 mink, 1 maxk).
struct select_k_members {
    select_k_kernel by_method[3][2];
};

// Instantiated for every dense numeric and char element type in the select_k_*.cpp files.
template <class T>
select_k_members members_of();


}  // namespace zelv::maxk

#pragma once
// ind2sub and sub2ind: linear indices and subscripts of an array of a given size, in doubles.
#include <memory>
#include <vector>

#include "subscript_state.hpp"

namespace zelv::internal {

extern const char* const k_ind2sub_help;
extern const char* const k_sub2ind_help;

void ind2sub(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);
void sub2ind(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);

extern const char* const k_subsindex_help;
// Only extension objects convert to subscripts; every value here is refused.
void subsindex(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);

// One-based remainder of a by b, exact for whole a and b.
double rem_one_based(double a, double b);

}  // namespace zelv::internal

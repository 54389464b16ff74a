// The table of the dense pairs of isequal.
#include "predicates/value_equal_pairs.hpp"

template bool zelv::internal::dense_pair_equal<false>(const zelv::za_obj&, const zelv::za_obj&);

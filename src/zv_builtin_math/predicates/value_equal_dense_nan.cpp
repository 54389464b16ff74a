// The table of the dense pairs of isequaln.
#include "predicates/value_equal_pairs.hpp"

template bool zelv::internal::dense_pair_equal<true>(const zelv::za_obj&, const zelv::za_obj&);

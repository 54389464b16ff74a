// The table of the pairs of isequal and isequaln with a sparse operand.
#include "predicates/value_equal_pairs.hpp"

namespace zelv::internal {

template <bool NanEqual> bool sparse_equal(const za_obj& s, const za_obj& b) {
    static constexpr auto table = sparse_table<NanEqual>(std::make_integer_sequence<int, 5>{});
    const int tb = b.type();
    int col;
    if (tb >= 1 && tb <= 14)
        col = tb - 1;
    else if (is_sparse_code(tb))
        col = 14 + (tb - ZA_SPARSE_DOUBLE);
    else
        return false;
    return table[s.type() - ZA_SPARSE_DOUBLE][col](s, b);
}

template bool sparse_equal<false>(const za_obj&, const za_obj&);
template bool sparse_equal<true>(const za_obj&, const za_obj&);

}  // namespace zelv::internal

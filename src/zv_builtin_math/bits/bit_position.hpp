#pragma once
// bitget and bitshift over the elementwise engine: X of an integer class (read in that class) or
// double (read in the assumed class), N of any of the nine classes; the result has X's class.
#include "bits/bits.hpp"

namespace zelv::internal::bits {

enum bit_position_mode { mode_get = 1, mode_shift = 2 };

// The byte of a count that is not a whole number (NaN included).
inline constexpr signed char no_count = 127;

// A count or position cut to -65..65: every value beyond lies past every width, so the cut keeps
// each decision of the rule and no shift sees a count the language leaves undefined. A double
// must be whole (the infinities are); one that is not gives no_count, which the rule refuses
// after it has tested X's element.
template <class N> inline signed char count_byte(N n) {
    constexpr long far = 65;
    if constexpr (std::is_same_v<N, double>) {
        if (std::isnan(n)) return no_count;
        const double cut = n < -far ? -far : n > far ? far : n;
        const long c = static_cast<long>(cut);
        return static_cast<double>(c) == cut ? static_cast<signed char>(c) : no_count;
    } else if constexpr (std::is_signed_v<N>) {
        return static_cast<signed char>(n >= far ? far : n <= -far ? -far : n);
    } else {
        return static_cast<signed char>(n >= static_cast<N>(far) ? far : n);
    }
}

// Fills out, already sized to the broadcast dims and not empty, from X and the counts (N's shape,
// each element through count_byte); U is the assumed class. One unit per class instantiates it
// (bit_position_<class>.cpp).
template <class U>
void run_bit_position(const za_obj& x, const matrix<signed char>& counts, za_obj& out, int mode);

// An integer X of class U and one count c (cut as above) for every element.
template <class U> void run_one_count(const za_obj& x, long c, za_obj& out, int mode);

#define ZV_BIT_POSITION_CLASSES(X) \
    X(signed char) X(unsigned char) X(short) X(unsigned short) X(int) X(unsigned int) X(long) X(unsigned long)
#define ZV_BIT_POSITION_EXTERN(U)                                                                      \
    extern template void run_bit_position<U>(const za_obj&, const matrix<signed char>&, za_obj&, int); \
    extern template void run_one_count<U>(const za_obj&, long, za_obj&, int);
ZV_BIT_POSITION_CLASSES(ZV_BIT_POSITION_EXTERN)
#undef ZV_BIT_POSITION_EXTERN

}  // namespace zelv::internal::bits

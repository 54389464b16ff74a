#pragma once
// The scaled complementary error function exp(x^2) * erfc(x). For large positive x it behaves
// like 1 / (x sqrt(pi)), for large negative x like 2 exp(x^2) (+Inf once that overflows);
// erfcx(+Inf) is 0, erfcx(-Inf) +Inf, NaN stays NaN.

namespace zelv {

template <class T> T erfcx(T x);

extern template double erfcx<double>(double);
extern template float erfcx<float>(float);

}  // namespace zelv

#pragma once
// erfcx over a run of elements: the same values as the scalar function, element by element.

namespace zelv::internal {

void erfcx_array(const double* in, double* out, long n);
void erfcx_array(const float* in, float* out, long n);

}  // namespace zelv::internal

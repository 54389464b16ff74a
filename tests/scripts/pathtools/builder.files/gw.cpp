// A gateway that answers the value of VALUE.
#include <zelvara/zvx/zvx.hpp>

extern "C" void zvxFunction(int, zxArray* plhs[], int, const zxArray*[]) { plhs[0] = zxCreateDoubleScalar(VALUE); }

#pragma once
// Entries of the shape builtins and generators.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using shape_inputs = std::vector<std::shared_ptr<const za_obj>>;
using shape_outputs = std::vector<std::shared_ptr<za_obj>>;

#define ZV_SHAPE_BUILTIN(NAME)                                  \
    void builtin_##NAME(shape_inputs& in, shape_outputs& out);  \
    extern const char* const k_##NAME##_help;
ZV_SHAPE_BUILTIN(size)
ZV_SHAPE_BUILTIN(numel)
ZV_SHAPE_BUILTIN(ndims)
ZV_SHAPE_BUILTIN(length)
ZV_SHAPE_BUILTIN(reshape)
ZV_SHAPE_BUILTIN(squeeze)
ZV_SHAPE_BUILTIN(permute)
ZV_SHAPE_BUILTIN(ipermute)
ZV_SHAPE_BUILTIN(shiftdim)
ZV_SHAPE_BUILTIN(repmat)
ZV_SHAPE_BUILTIN(repelem)
ZV_SHAPE_BUILTIN(flip)
ZV_SHAPE_BUILTIN(fliplr)
ZV_SHAPE_BUILTIN(flipud)
ZV_SHAPE_BUILTIN(rot90)
ZV_SHAPE_BUILTIN(meshgrid)
ZV_SHAPE_BUILTIN(linspace)
ZV_SHAPE_BUILTIN(logspace)
ZV_SHAPE_BUILTIN(magic)
#undef ZV_SHAPE_BUILTIN

// Argument counts: inputs in [lo, hi] (hi < 0: no limit), outputs in [1, max_out] (max_out < 0: no limit).
void check_shape_counts(const shape_inputs& in, const shape_outputs& out, std::size_t lo, long hi, long max_out = 1);

}  // namespace zelv::internal

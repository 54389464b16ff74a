#pragma once
// The trailing arguments of sum, mean and prod: a dimension, 'all', an outtype and a nanflag.
#include <cstdint>
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

enum reduction_outtype : std::int32_t { outtype_default = 0, outtype_double = 1, outtype_native = 2 };

struct reduction_options {
    // -1 when no dimension is given, else 1-based.
    std::int64_t dim = -1;
    std::int32_t outtype = outtype_default;
    // 0 includemissing, 1 includenan, 2 omitmissing, 3 omitnan.
    std::int32_t nanflag = 0;
    bool all = false;

    bool omit_nan() const { return nanflag >= 2; }
};

void parse_reduction_options(const std::vector<std::shared_ptr<const za_obj>>& inputs, reduction_options& options);

}  // namespace zelv::internal

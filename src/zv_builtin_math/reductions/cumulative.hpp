#pragma once
// cumsum, cumprod, cummax and cummin: one driver per operation over the lines of the working
// dimension.
#include <cstdint>
#include <memory>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

enum class cum_op { sum, prod, max, min };

// A resolved call: the direction and the NaN flag are known before any element is read.
struct cum_choice {
    bool reverse = false;
    bool include_nan = true;
};

// Runs op along dim (0: the first extent that is not 1) of a dense numeric or logical input of
// type code `type` and moves the result into out; a dim beyond the input's returns the input.
// threads 0 takes the whole thread team above 100000 elements and one thread otherwise.
template <cum_op Op>
void cumulative_driver(int type, cum_choice choice, const std::shared_ptr<const za_obj>& in, za_obj& out,
                       std::int64_t dim, int threads = 0);

// Instantiated once each, beside the operation's element rule.
#define ZV_CUMULATIVE_DRIVER(OP)                                                                         \
    template void cumulative_driver<OP>(int, cum_choice, const std::shared_ptr<const za_obj>&, za_obj&, \
                                        std::int64_t, int)
extern ZV_CUMULATIVE_DRIVER(cum_op::sum);
extern ZV_CUMULATIVE_DRIVER(cum_op::prod);
extern ZV_CUMULATIVE_DRIVER(cum_op::max);
extern ZV_CUMULATIVE_DRIVER(cum_op::min);

}  // namespace zelv::internal

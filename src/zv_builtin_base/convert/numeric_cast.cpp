/*
 * Selects the cast instance for a target code known only at run time and decides when the
 * conversion loops use threads. The execution mode is kept per thread: a cast_execution_scope sets
 * it for its lifetime, and use_parallel consults it before for_blocks opens a region, so the mode
 * of the thread that calls the cast is the one that counts. convert_args_to_same_type builds on
 * the run-time cast to bring a range of arguments to one type.
 */
#include <zelvara/zv_builtin_base/numeric_cast.hpp>

#include <zelvara/zv_core/za_obj.hpp>

#include "convert/cast_kernels.hpp"
#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

namespace {

// Measured with bench/zv_builtin_base/numeric_cast.cpp (serial against parallel, 1e2 to 1e7
// elements): a region starts to win near 3e3 elements for the rounding rules and near 3e5 for
// the plain ones, whose loops are bound by memory bandwidth.
constexpr long parallel_threshold = 262144;
constexpr long rounding_parallel_threshold = 4096;

// Being thread_local, a mode set on one thread leaves casts started by other threads unchanged.
thread_local cast_execution execution_mode = cast_execution::automatic;

}  // namespace

long cast_parallel_threshold(bool rounding) { return rounding ? rounding_parallel_threshold : parallel_threshold; }

cast_execution current_cast_execution() { return execution_mode; }

// Saves the mode in force, so nested scopes restore each other's modes when destroyed in reverse
// order.
cast_execution_scope::cast_execution_scope(cast_execution mode) : previous_(execution_mode) {
    execution_mode = mode;
}
cast_execution_scope::~cast_execution_scope() { execution_mode = previous_; }

namespace cast {
bool use_parallel(long n, bool rounding) {
    switch (execution_mode) {
        case cast_execution::serial:
            return false;
        case cast_execution::parallel:
            return true;
        default:
            // For n = 5000 a rounding cast runs in parallel, while a plain one stays on the
            // calling thread.
            return n >= (rounding ? rounding_parallel_threshold : parallel_threshold);
    }
}
}  // namespace cast

std::shared_ptr<za_obj> matrix_numeric_cast(const std::shared_ptr<const za_obj>& value, int type) {
    switch (type) {
#define ZV_TARGET(N) \
    case N:          \
        return matrix_numeric_cast<N>(value);
        ZV_TARGET(1) ZV_TARGET(2) ZV_TARGET(3) ZV_TARGET(4) ZV_TARGET(5) ZV_TARGET(6) ZV_TARGET(7)
        ZV_TARGET(8) ZV_TARGET(9) ZV_TARGET(10) ZV_TARGET(11) ZV_TARGET(12) ZV_TARGET(13) ZV_TARGET(14)
        ZV_TARGET(26) ZV_TARGET(27) ZV_TARGET(28) ZV_TARGET(29) ZV_TARGET(30)
#undef ZV_TARGET
        default:
            return nullptr;
    }
}

// Works on the half-open range [start, end) and refuses an empty one. Its entries must not be
// null, as their types are read directly.
void convert_args_to_same_type(std::vector<std::shared_ptr<const za_obj>>& args, long start, long end) {
    if (start < 0 || start >= end || end > static_cast<long>(args.size()))
        msg::arg_error("输入参数错误 : startInde与endIndex不合理。");
    bool complex = false, same = true;
    const int first = args[static_cast<size_t>(start)]->type();
    // Types are checked before anything is replaced, so a rejected argument leaves args unchanged.
    for (long i = start; i < end; ++i) {
        const int t = args[static_cast<size_t>(i)]->type();
        if (!((t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) || t == ZA_LOGICAL))
            msg::arg_error("输入数据必须为数值或逻辑值。");
        complex = complex || t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE;
        same = same && t == first;
    }
    // Arguments that already agree keep their type, so logical values alone stay logical.
    if (same) return;
    // Mixed types widen to double even when all are integers: int8 with int32 gives double, and
    // adding a complex single gives complex double.
    const int common = complex ? ZA_COMPLEX_DOUBLE : ZA_DOUBLE;
    for (long i = start; i < end; ++i)
        args[static_cast<size_t>(i)] = matrix_numeric_cast(args[static_cast<size_t>(i)], common);
}

}  // namespace zelv::internal

#pragma once
// Conversions between the numeric, char, logical and sparse classes. matrix_numeric_cast<N>
// gives a value of type code N (1-14 dense, 26-30 sparse): a source of that type shares its
// payload, other accepted sources are converted, anything else gives an empty pointer.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

template <int N>
std::shared_ptr<za_obj> matrix_numeric_cast(const std::shared_ptr<const za_obj>& value);

#define ZV_NUMERIC_CAST_EXTERN(N) \
    extern template std::shared_ptr<za_obj> matrix_numeric_cast<N>(const std::shared_ptr<const za_obj>&);
ZV_NUMERIC_CAST_EXTERN(1)
ZV_NUMERIC_CAST_EXTERN(2)
ZV_NUMERIC_CAST_EXTERN(3)
ZV_NUMERIC_CAST_EXTERN(4)
ZV_NUMERIC_CAST_EXTERN(5)
ZV_NUMERIC_CAST_EXTERN(6)
ZV_NUMERIC_CAST_EXTERN(7)
ZV_NUMERIC_CAST_EXTERN(8)
ZV_NUMERIC_CAST_EXTERN(9)
ZV_NUMERIC_CAST_EXTERN(10)
ZV_NUMERIC_CAST_EXTERN(11)
ZV_NUMERIC_CAST_EXTERN(12)
ZV_NUMERIC_CAST_EXTERN(13)
ZV_NUMERIC_CAST_EXTERN(14)
ZV_NUMERIC_CAST_EXTERN(26)
ZV_NUMERIC_CAST_EXTERN(27)
ZV_NUMERIC_CAST_EXTERN(28)
ZV_NUMERIC_CAST_EXTERN(29)
ZV_NUMERIC_CAST_EXTERN(30)
#undef ZV_NUMERIC_CAST_EXTERN

// The target chosen at run time; an empty pointer for a code outside the 19 above.
std::shared_ptr<za_obj> matrix_numeric_cast(const std::shared_ptr<const za_obj>& value, int type);

// Brings args[start, end) to one type: unchanged when all share one type, else double, or
// complex double when any is complex.
void convert_args_to_same_type(std::vector<std::shared_ptr<const za_obj>>& args, long start, long end);

// Element loops of the casts run in an OpenMP region from this many elements (or stored
// entries) on, below it on the calling thread; rounding rules (floating to integer or char)
// have the lower threshold. Results are the same either way.
long cast_parallel_threshold(bool rounding);

// Per-thread choice of the loop form, for measurements and tests; automatic by default.
enum class cast_execution { automatic, serial, parallel };
cast_execution current_cast_execution();

class cast_execution_scope {
public:
    explicit cast_execution_scope(cast_execution mode);
    ~cast_execution_scope();
    cast_execution_scope(const cast_execution_scope&) = delete;
    cast_execution_scope& operator=(const cast_execution_scope&) = delete;

private:
    cast_execution previous_;
};

}  // namespace zelv::internal

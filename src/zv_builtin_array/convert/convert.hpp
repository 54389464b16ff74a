#pragma once
// Entries of the class conversions and the small type builtins.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using convert_inputs = std::vector<std::shared_ptr<const za_obj>>;
using convert_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_int8(convert_inputs& in, convert_outputs& out);
void builtin_int16(convert_inputs& in, convert_outputs& out);
void builtin_int32(convert_inputs& in, convert_outputs& out);
void builtin_int64(convert_inputs& in, convert_outputs& out);
void builtin_uint8(convert_inputs& in, convert_outputs& out);
void builtin_uint16(convert_inputs& in, convert_outputs& out);
void builtin_uint32(convert_inputs& in, convert_outputs& out);
void builtin_uint64(convert_inputs& in, convert_outputs& out);
void builtin_single(convert_inputs& in, convert_outputs& out);
void builtin_double(convert_inputs& in, convert_outputs& out);
void builtin_cast(convert_inputs& in, convert_outputs& out);

void builtin_typecast(convert_inputs& in, convert_outputs& out);
void builtin_swapbytes(convert_inputs& in, convert_outputs& out);
void builtin_full(convert_inputs& in, convert_outputs& out);
void builtin_func2str(convert_inputs& in, convert_outputs& out);
void builtin_superiorfloat(convert_inputs& in, convert_outputs& out);
void builtin_underlyingType(convert_inputs& in, convert_outputs& out);
void builtin_isUnderlyingType(convert_inputs& in, convert_outputs& out);

// Converts in[0] to double into out[0] (the routine behind double for non-double inputs).
void convert_to_double(convert_inputs& in, convert_outputs& out, bool parallel);

// A sparse result of the shared cast may hold entries that became exactly zero (single
// underflow); this drops them. Other values pass unchanged.
void drop_stored_zeros(za_obj& value);

// Argument counts shared by the conversions: inputs in [lo, hi] (hi < 0: no limit), one output.
void check_convert_counts(const convert_inputs& in, const convert_outputs& out, std::size_t lo, long hi);

extern const char* const k_int8_help;
extern const char* const k_int16_help;
extern const char* const k_int32_help;
extern const char* const k_int64_help;
extern const char* const k_uint8_help;
extern const char* const k_uint16_help;
extern const char* const k_uint32_help;
extern const char* const k_uint64_help;
extern const char* const k_single_help;
extern const char* const k_double_help;
extern const char* const k_cast_help;
extern const char* const k_typecast_help;
extern const char* const k_swapbytes_help;
extern const char* const k_full_help;
extern const char* const k_func2str_help;
extern const char* const k_superiorfloat_help;
extern const char* const k_underlyingType_help;
extern const char* const k_isUnderlyingType_help;

}  // namespace zelv::internal

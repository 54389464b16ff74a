#pragma once
// The library's record of what GSL reports. GSL calls one error handler per process; ours is
// installed before the library's first GSL call and writes the calling thread's record, so two
// threads never see each other's reports. After every GSL call the record is tested: a report
// that arrived becomes std::runtime_error with GSL's text.
#include <climits>
#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>

namespace zelv::sf {

struct SfErrorState {
    // GSL's reasons are short literals; a longer text is kept up to the buffer's end.
    char message[256] = {};
    bool raised = false;
};

// The calling thread's record. Its first use in the process installs sf_gsl_error_handler.
SfErrorState& get_sf_error_state();

// GSL's handler: keeps the reason (file, line and error number are not used) and raises the flag.
void sf_gsl_error_handler(const char* reason, const char* file, int line, int gsl_errno);

[[noreturn]] void throw_sf_error(SfErrorState& state);

// The test after a GSL call: a raised flag is lowered, then its text thrown.
inline void check_sf_error(SfErrorState& state) {
    if (state.raised) [[unlikely]] throw_sf_error(state);
}
inline void check_sf_error() { check_sf_error(get_sf_error_state()); }

// A NaN that GSL returned for arguments none of which is NaN, without a report: thrown with the
// text GSL gives that call when it fails.
[[noreturn]] void throw_silent_nan(const char* call_text);

// GSL's loops and recurrences count up to a degree or order with an int: 2^31-1 never ends (or
// takes seconds per element), so it is refused at once with the call's text.
[[gnu::always_inline]] inline void refuse_largest(const char* call_text, int k) {
    if (k == INT_MAX) [[unlikely]] throw_silent_nan(call_text);
}

template <class A> bool is_nan_argument(const A& a) {
    if constexpr (std::is_floating_point_v<A>) return std::isnan(a);
    else return false;
}

// One GSL call under the protocol: the record exists, the call, the test at once.
template <class F, class... A>
[[gnu::always_inline]] inline double sf_checked(SfErrorState& state, const char* call_text, F fn, A... args) {
    const double r = fn(args...);
    check_sf_error(state);
    if (std::isnan(r) && !(is_nan_argument(args) || ...)) [[unlikely]] throw_silent_nan(call_text);
    return r;
}

template <class F, class... A> double sf_checked(const char* call_text, F fn, A... args) {
    return sf_checked(get_sf_error_state(), call_text, fn, args...);
}

}  // namespace zelv::sf

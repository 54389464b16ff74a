#pragma once
// What the Mathieu builtins share: the order role. Their loops split over the team like the
// others': GSL's Mathieu routines (a, b, ce, se, their coefficients and the helpers they call)
// write only their stack and the caller's arrays (no store to the library's data in their code)
// and report through the error handler, whose record is per thread.
#include <cmath>
#include <type_traits>

#include "sf_convert.hpp"
#include "sf_messages.hpp"

namespace zelv::sf {

// GSL squares the order in int arithmetic (46341^2 overflows), takes a negative order as its
// magnitude and spends seconds per element near 2^31: an order outside 0 .. 46340, NaN or
// infinite is refused with "请检查输入参数！" before GSL sees it. Floating orders are truncated.
inline constexpr int largest_mathieu_order = 46340;

struct mathieu_order_role {
    template <class T> static int convert(T v) {
        if constexpr (std::is_integral_v<T>) {
            if (v < 0 || v > largest_mathieu_order) argument_error();
            return static_cast<int>(v);
        } else {
            const double t = std::trunc(static_cast<double>(v));
            if (!(t >= 0.0 && t <= largest_mathieu_order)) argument_error();
            return static_cast<int>(t);
        }
    }
};

struct SfErrorState;

// Mc (sine false) or Ms (sine true) of kind 1 or 2 by the offset series; GSL's text when the
// series cannot give 8 digits or GSL refuses the arguments.
double mathieu_radial_value(SfErrorState& state, bool sine, int kind, int order, double q, double x);

}  // namespace zelv::sf

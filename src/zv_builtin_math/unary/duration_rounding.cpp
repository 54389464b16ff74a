// Durations rounded to whole seconds, minutes, hours, days or years.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "message.hpp"
#include "unary/rounding.hpp"

namespace zelv::internal {

namespace {

// Milliseconds per unit, in the order the unit words are matched; a year is 365.2425 days.
constexpr double unit_milliseconds[] = {1000.0, 60000.0, 3600000.0, 86400000.0, 31556952000.0};

// Without a second input the unit is seconds.
double unit_length(const value_inputs& in) {
    if (in.size() < 2) return unit_milliseconds[0];
    // The words must stay in the order of unit_milliseconds, since the matched index selects from
    // that array.
    static const std::vector<std::string> words = {"seconds", "minutes", "hours", "days", "years"};
    unsigned long index = 0;
    bool matched = false;
    try {
        matched = strings_input_match_prefix(in[1]->as_string(), words, index, false);
    } catch (const std::exception&) {
        // An input that cannot be read as text counts as no match and so ends in the UNIT error
        // below.
        matched = false;
    }
    if (!matched || index >= words.size())
        math_msg::arg_error("UNIT 必须为 'seconds'、'minutes'、'hours'、'days'、'years'。");
    return unit_milliseconds[index];
}

template <class F> void scale_round(matrix<double>& d, double f, F rule) {
    double* x = d.data();
    const long n = d.size();
    // Rounds the count of units, then converts back: 90000 ms in minutes is 1.5, which rounding up
    // turns into 2 and so 120000 ms.
    for (long i = 0; i < n; ++i) x[i] = rule(x[i] / f) * f;
}

}  // namespace

za_obj round_duration_value(const value_inputs& in, duration_rounding dir) {
    const double f = unit_length(in);
    auto* result = new duration(in[0]->payload<duration>());
    za_obj holder(ZA_DURATION, result);
    matrix<double>& d = result->data();
    // scale_round walks the data pointer over d.size() elements, so the storage has to be
    // contiguous first.
    d = d.contiguous();
    switch (dir) {
        case duration_rounding::up: scale_round(d, f, [](double q) { return std::ceil(q); }); break;
        case duration_rounding::down: scale_round(d, f, [](double q) { return std::floor(q); }); break;
        // Halves go away from zero: 1.5 gives 2 and -1.5 gives -2.
        case duration_rounding::nearest: scale_round(d, f, [](double q) { return std::round(q); }); break;
    }
    return holder;
}

}  // namespace zelv::internal

#pragma once
// Argument counts and result values shared by the date and time builtins.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "registration/dtt_entries.hpp"

namespace zelv::internal::dtt {

// Inputs in [min_in, max_in] and exactly one output, checked in that order.
inline void check_counts(const dtt_inputs& in, const dtt_outputs& out, std::size_t min_in, std::size_t max_in) {
    if (in.size() < min_in) msg::core_arg_error("输入参数过少。");
    if (in.size() > max_in) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

inline void check_one_output(const dtt_outputs& out) {
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

// Stores a new payload of type code into the first output and returns the payload.
template <class P>
P& store_new(dtt_outputs& out, int code, P* payload) {
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    *out[0] = za_obj(code, payload);
    return out[0]->payload<P>();
}

inline datetime& store_datetime(dtt_outputs& out, const std::vector<long>& dims) {
    return store_new(out, ZA_DATETIME, new datetime(dims));
}

// A datetime of dims whose elements are left unset, not NaT: for callers that write every
// element (no fill pass on large arrays).
inline datetime datetime_to_overwrite(const std::vector<long>& dims) {
    datetime result(std::vector<long>{0, 0});
    result.data() = matrix<double>::for_overwrite(dims);
    return result;
}

inline duration& store_duration(dtt_outputs& out, const std::vector<long>& dims) {
    return store_new(out, ZA_DURATION, new duration(dims));
}

inline calendar_duration& store_calendar_duration(dtt_outputs& out, const std::vector<long>& dims) {
    return store_new(out, ZA_CALENDAR_DURATION, new calendar_duration(dims));
}

inline matrix<double>& store_doubles(dtt_outputs& out, const std::vector<long>& dims) {
    return store_new(out, ZA_DOUBLE, new matrix<double>(dims));
}

inline bool is_real_numeric(int code) { return code >= ZA_INT8 && code <= ZA_SINGLE; }

// Calls fn with a value of the element type of a real numeric type code; false for another code.
template <class Fn>
bool visit_real_numeric(int code, Fn&& fn) {
    return visit_dense<zelv::is_real_numeric>(
        code, [&]<class T>() { fn(T{}); return true; }, [] { return false; });
}

}  // namespace zelv::internal::dtt

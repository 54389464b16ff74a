/*
 * Checks arguments, classifies text inputs and builds outputs for the serial-date builtins. A
 * builtin first checks its argument counts, which also guarantees that an output slot exists, then
 * tests its inputs and finally has a result placed in a slot. No state is kept between calls;
 * results pass through the output list.
 */
#include <unicode/timezone.h>

#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "serial_dates.hpp"

namespace zelv::internal {

void check_date_call(const date_inputs& in, const date_outputs& out, std::size_t min_in, std::size_t max_in,
                     std::size_t max_out) {
    if (in.size() < min_in) msg::core_arg_error("输入参数过少。");
    if (in.size() > max_in) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > max_out) msg::core_arg_error("输出参数过多。");
}

matrix<double>& new_double_output(date_outputs& out, const std::vector<long>& dims, std::size_t slot) {
    // The output slot owns the matrix, so the returned reference is valid while the slot, or
    // another owner, keeps this object.
    auto* m = new matrix<double>(dims);
    out[slot] = std::make_shared<za_obj>(ZA_DOUBLE, m);
    return *m;
}

std::vector<double> doubles_of(const za_obj& value) {
    const auto& m = value.payload<matrix<double>>();
    std::vector<double> v(static_cast<size_t>(m.size()));
    if (m.is_contiguous()) {
        std::copy(m.data(), m.data() + m.size(), v.begin());
    } else {
        for (long i = 0; i < m.size(); ++i) v[static_cast<size_t>(i)] = m(i);
    }
    return v;
}

bool wants_datetime(const za_obj& word, const char* not_text) {
    // The text test comes before as_string, so a value of another kind gets the caller's own
    // message.
    if (!is_text_scalar_input(word)) msg::arg_error(not_text);
    const std::string w = word.as_string();
    if (w != "datenum" && w != "datetime") msg::arg_error("输出类型必须指定为 'datenum' 或 'datetime'。");
    return w == "datetime";
}

void unzoned_datetime_output(date_outputs& out, const std::vector<long>& dims, const std::vector<double>& ms,
                             const std::string& format) {
    std::shared_ptr<za_obj> v;
    set_datetime_timezone(v, icu::TimeZone::getUnknown(), format);
    auto& dt = v->payload<datetime>();
    // The instants are copied without a size check, so ms must hold exactly as many elements as
    // dims describes.
    dt.resize(dims);
    std::copy(ms.begin(), ms.end(), dt.data().data());
    out[0] = std::move(v);
}

bool is_text_input(const za_obj& value) {
    return value.type() == ZA_CHAR || value.type() == ZA_STRING ||
           (value.type() == ZA_CELL && value.is_cell_of_char_vector());
}

bool is_text_scalar_input(const za_obj& value) {
    if (value.type() == ZA_STRING) return value.payload<matrix<std::string>>().is_scalar();
    if (value.type() != ZA_CHAR) return false;
    const auto& m = value.payload<matrix<char>>();
    // An empty char value counts as a scalar text whatever its dimensions; otherwise it must be a
    // single row.
    return m.size() == 0 || (m.ndims() == 2 && m.rows() == 1);
}

}  // namespace zelv::internal

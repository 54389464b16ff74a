// Datetime, duration and calendarDuration concatenation: operand conversions after the
// layout and the fill steps of the three time types.
#include <cmath>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/datetime_format.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/duration_text.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "concat/block_walk.hpp"
#include "concat/concat.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

constexpr double k_ms_per_day = 86400000.0;
const char* const k_unknown_zone = "Etc/Unknown";

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// The builtin datetime, found once per process (absent stays absent).
BuiltinFunction datetime_builtin() {
    static const BuiltinFunction fn = [] {
        BuiltinFunction f = nullptr;
        return lookup_shared_function("datetime", f) ? f : nullptr;
    }();
    return fn;
}

std::shared_ptr<const za_obj> char_value(const std::string& text) {
    return std::make_shared<za_obj>(text.c_str(), ZA_CHAR);
}

// A char or cell operand as a string array; other operands unchanged. bad_cell: the message
// for a cell that is not all char vectors.
void text_to_string(std::shared_ptr<const za_obj>& p, const char* bad_cell) {
    if (p->type() == ZA_CHAR) {
        p = char_as_string_mat(p);
    } else if (p->type() == ZA_CELL) {
        if (!p->is_cell_of_char_vector()) msg::arg_error(bad_cell);
        p = cell_as_string_mat(p);
    }
}

// Values of a double, logical or sparse double/logical operand times scale, in dims of the
// operand, written through set(e, value) for every element (stored entries only for sparse).
template <class Set> void for_each_number(const za_obj& v, Set&& set) {
    // Types without a case cause no call of set, so the destination then keeps what it was
    // constructed with.
    switch (v.type()) {
    case ZA_DOUBLE: {
        const auto& m = v.payload<matrix<double>>();
        long e = 0;
        // e counts elements in iteration order, which is also the order in which the callers write
        // their output.
        for (auto it = m.begin(); it != m.end(); ++it, ++e) set(e, *it);
        break;
    }
    case ZA_LOGICAL: {
        const auto& m = v.payload<matrix<bool>>();
        long e = 0;
        for (auto it = m.begin(); it != m.end(); ++it, ++e) set(e, *it ? 1.0 : 0.0);
        break;
    }
    case ZA_SPARSE_DOUBLE:
    case ZA_SPARSE_LOGICAL: {
        // Column j owns the stored entries from jc()[j] up to but not including jce()[j]. The
        // position handed on is the column-major one: with 3 rows, row 2 of column 1 gives 1 * 3 +
        // 2 = 5. Positions without a stored entry are not visited, so the destination must already
        // hold the right value for zero there.
        const auto walk = [&](const auto& s) {
            for (long j = 0; j < s.cols(); ++j)
                for (long p = s.jc()[j]; p < s.jce()[j]; ++p)
                    set(j * s.rows() + s.ir()[p], static_cast<double>(s.pr()[p]));
        };
        if (v.type() == ZA_SPARSE_DOUBLE)
            walk(v.payload<sparse_matrix<double>>());
        else
            walk(v.payload<sparse_matrix<bool>>());
        break;
    }
    default: break;
    }
}

std::vector<long> dims_of(const za_obj& v) { return v.payload<matrix_base>().dim_vec(); }

// Turns text operands into datetimes through the datetime builtin, with the format and zone passed
// in, so that text is read and shown like the datetimes beside it. Operands that are not text are
// left alone.
void to_datetime(value_list& ops, const std::string& zone, const std::string& format) {
    for (auto& p : ops) {
        text_to_string(p, "所有输入都必须为日期时间，或者为能转换为日期/时间的文本数据。");
        if (p->type() != ZA_STRING) continue;
        // Looked up only once a text operand is met; joining datetimes alone does not depend on
        // the builtin being present.
        const BuiltinFunction fn = datetime_builtin();
        if (!fn) throw std::runtime_error(msg::format("内置函数 [%s] 未找到。", "\"datetime\""));
        value_list in{p, char_value("Format"), char_value(format), char_value("Timezone"), char_value(zone)};
        output_list out{std::make_shared<za_obj>()};
        fn(in, out);
        p = out[0];
    }
}

// Brings text and numbers to durations in milliseconds: text is parsed, numbers are taken as days.
// Operands of other types, durations among them, pass through unchanged.
void to_duration(value_list& ops) {
    for (auto& p : ops) {
        const char* bad = "所有输入都必须为持续时间、双精度值或可转换为持续时间的文本数组。";
        text_to_string(p, bad);
        const int t = p->type();
        if (t == ZA_STRING) {
            const auto& texts = p->payload<matrix<std::string>>();
            auto* d = new duration(texts.dim_vec());
            auto value = std::make_shared<za_obj>(ZA_DURATION, d);
            myINFMT descriptor;
            descriptor.fraction_digits = 9;
            descriptor.field_layout = 0;
            double* out = d->data().data();
            long e = 0;
            for (auto it = texts.begin(); it != texts.end(); ++it, ++e) {
                const double ms = check_input_time_string(*it, descriptor);
                // NaN is the parser's sign of failure here, so text that yields NaN is reported
                // and not stored as a missing duration.
                if (std::isnan(ms)) msg::arg_error("无法将文本 '%s' 转换为持续时间值。", it->c_str());
                out[e] = ms;
            }
            // Assigned only after the loop: texts refers into the old operand, which this may
            // release.
            p = value;
        } else if (t == ZA_DOUBLE || t == ZA_LOGICAL || t == ZA_SPARSE_DOUBLE || t == ZA_SPARSE_LOGICAL) {
            auto* d = new duration(dims_of(*p));
            auto value = std::make_shared<za_obj>(ZA_DURATION, d);
            double* out = d->data().data();
            // A sparse operand becomes a full duration array, with only its stored entries written
            // here. The number 1.5 gives 129600000 ms.
            for_each_number(*p, [&](long e, double x) { out[e] = x * k_ms_per_day; });
            p = value;
        }
    }
}

// Durations already hold milliseconds and are used as they are, while numbers are first scaled
// from days. Both then go through set_elem_from_ms, so a duration of 86400000 ms and the number 1
// give the same element.
void to_calendar_duration(value_list& ops) {
    for (auto& p : ops) {
        const int t = p->type();
        if (t == ZA_CALENDAR_DURATION) continue;
        auto* c = new calendar_duration(dims_of(*p));
        auto value = std::make_shared<za_obj>(ZA_CALENDAR_DURATION, c);
        za_calendar_duration_elem* out = c->data().data();
        if (t == ZA_DURATION) {
            const auto& ms = p->payload<duration>().data();
            long e = 0;
            for (auto it = ms.begin(); it != ms.end(); ++it, ++e) calendar_duration::set_elem_from_ms(out[e], *it);
        } else {
            for_each_number(*p, [&](long e, double x) { calendar_duration::set_elem_from_ms(out[e], x * k_ms_per_day); });
        }
        p = value;
    }
}

// Copies each placed operand into the result at its own offset. data_of picks the matrix out of an
// operand, which lets the three time types share this loop.
template <class E> void copy_blocks(matrix<E>& dst, const concat_layout& L, const auto& data_of) {
    // The shorter list decides, so an empty list of offsets means that nothing is copied.
    const std::size_t n = std::min(L.placed.size(), L.offsets.size());
    for (std::size_t k = 0; k < n; ++k)
        walk_block(dst, L.offsets[k].first, L.offsets[k].second, data_of(*L.placed[k]),
                   [](E& d, const E& s) { d = s; });
}

}  // namespace

// Called per datetime operand to collect one zone and one format for the text operands converted
// later. An empty zone marks the first call, so zone and format must both start empty; after that
// only the zone is checked and the format stays that of the first datetime.
void concat_merge_datetime_zone(const za_obj& value, std::string& zone, std::string& format) {
    const auto& dt = value.payload<datetime>();
    const std::string id = get_timezone_str(display_zone(dt));
    if (zone.empty()) {
        zone = id;
        format += utf8(display_pattern(dt));
    } else if (id != zone && (id == k_unknown_zone || zone == k_unknown_zone)) {
        msg::arg_error("无法将具有时区的日期时间数组与没有时区的日期时间数组进行串联。");
    }
}

// Must run before concat_fill_time, which reads each placed operand as the result type without
// checking it again. Types other than these three are left as they are.
void concat_convert_time_operands(int type, value_list& ops, const std::string& zone, const std::string& format) {
    if (type == ZA_DATETIME)
        to_datetime(ops, zone, format);
    else if (type == ZA_DURATION)
        to_duration(ops);
    else if (type == ZA_CALENDAR_DURATION)
        to_calendar_duration(ops);
}

void concat_fill_time(int type, const concat_layout& L, output_list& outputs) {
    if (type == ZA_DATETIME) {
        auto* dt = new datetime(L.dims);
        za_obj value(ZA_DATETIME, dt);
        // The zone of the first operand applies to the whole result. The stored values are copied
        // unchanged further down, whatever zone their operand was shown in.
        if (!L.placed.empty()) dt->set_timezone(get_timezone_str(display_zone(L.placed[0]->payload<datetime>())));
        const std::string default_format = get_default_date_format();
        std::string format;
        const std::size_t n = std::min(L.placed.size(), L.offsets.size());
        // The first operand's format wins with one exception: if it is the default date format and
        // a later operand shows hours, minutes, seconds or fractions, a time part is added so that
        // those are not hidden. The added part is always HH:mm:ss, even if the later operand shows
        // just HH:mm. Once extended, the format no longer equals the default and stays fixed.
        for (std::size_t k = 0; k < n; ++k) {
            const std::string f = utf8(display_pattern(L.placed[k]->payload<datetime>()));
            if (format.empty())
                format = f;
            else if (format == default_format && f.find_first_of("hHmsS") != std::string::npos)
                format = default_format + " HH:mm:ss";
        }
        copy_blocks(dt->data(), L, [](const za_obj& v) -> const matrix<double>& { return v.payload<datetime>().data(); });
        dt->set_format(format);
        *outputs[0] = std::move(value);
    } else if (type == ZA_DURATION) {
        auto* d = new duration(L.dims);
        za_obj value(ZA_DURATION, d);
        std::string format;
        // Takes the first format that is not empty; operands without one are passed over.
        for (std::size_t k = 0; k < std::min(L.placed.size(), L.offsets.size()) && format.empty(); ++k)
            format = L.placed[k]->payload<duration>().get_format();
        copy_blocks(d->data(), L, [](const za_obj& v) -> const matrix<double>& { return v.payload<duration>().data(); });
        // Without a format in any operand the call is skipped, and the result keeps the one it was
        // constructed with.
        if (!format.empty()) d->set_format(format);
        *outputs[0] = std::move(value);
    } else {
        auto* c = new calendar_duration(L.dims);
        za_obj value(ZA_CALENDAR_DURATION, c);
        std::string format;
        for (std::size_t k = 0; k < std::min(L.placed.size(), L.offsets.size()) && format.empty(); ++k)
            format = L.placed[k]->payload<calendar_duration>().get_format();
        // Same scheme as for durations, except that the elements are structures and are copied
        // whole.
        copy_blocks(c->data(), L, [](const za_obj& v) -> const matrix<za_calendar_duration_elem>& {
            return v.payload<calendar_duration>().data();
        });
        if (!format.empty()) c->set_format(format);
        *outputs[0] = std::move(value);
    }
}

}  // namespace zelv::internal

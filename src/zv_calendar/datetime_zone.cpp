/*
 * Supports datetime values with time zone ids, locale name checks, calendar field reads and
 * conversions between instants, day counts and string arrays. Zones are handled through their ICU
 * ids: the id is what gets stored in a datetime and what decides whether two zones may be
 * combined. Instants are doubles in milliseconds since 1970 UTC, and a zone offset is added only
 * when local date numbers are produced. The functions share no mutable state; the alias table, the
 * unknown id and the locale list are fixed once initialized.
 */
#include <zelvara/zv_calendar/datetime_zone.hpp>

#include <cmath>
#include <unordered_map>

#include <unicode/locid.h>

#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

namespace {

// Keys are looked up exactly, case and underscores included.
const std::unordered_map<std::string, std::string> legacy_locale_aliases = {
    {"de_GR", "de"},
    {"in", "id_ID"},
    {"in_ID", "id_ID"},
    {"iw", "he"},
    {"iw_IL", "he_IL"},
    {"ja_JP_JP_u-ca-japanese", "ja_JP@calendar=japanese"},
    {"no_NO", "nb_NO"},
    {"no_NO_NY", "nn_NO"},
    {"sr_BA", "sr_Cyrl_BA"},
    {"sr_BA_Latn", "sr_Latn_BA"},
    {"sr_CS", "sr_Cyrl_ME"},
    {"sr_ME", "sr_Cyrl_ME"},
    {"sr_ME_Latn", "sr_Latn_ME"},
    {"sr_RS", "sr_Cyrl_RS"},
    {"sr_RS_Latn", "sr_Latn_RS"},
    {"zh_CN", "zh_Hans_CN"},
    {"th_TH_TH_u-nu-thai", "th_TH@nu-thai"},
    {"zh_HK", "zh_Hant_HK"},
    {"zh_SG", "zh_Hans_SG"},
    {"zh_TW", "zh_Hant_TW"},
};

// Folds ASCII letters only. Testing b for its terminator inside the loop keeps a longer a from
// reading past b, and the final test rejects an a that is only a prefix of b.
bool equal_ignoring_case(const std::string& a, const char* b) {
    size_t i = 0;
    auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    for (; i < a.size(); ++i)
        if (b[i] == '\0' || up(a[i]) != up(b[i])) return false;
    return b[i] == '\0';
}

}  // namespace

std::string get_timezone_str(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    std::string out;
    id.toUTF8String(out);
    return out;
}

// Compared by id: ICU's unknown zone and a zone created from its id are different classes.
bool are_timezones_consistent(const icu::TimeZone* a, const icu::TimeZone* b) {
    static const icu::UnicodeString unknown = [] {
        icu::UnicodeString id;
        return icu::TimeZone::getUnknown().getID(id);
    }();
    icu::UnicodeString ia, ib;
    // Compares whether each zone is unknown, not the ids themselves, so two different known zones
    // are consistent.
    return (a->getID(ia) == unknown) == (b->getID(ib) == unknown);
}

// Only an alias hit rewrites name: "iw" becomes "he", while "EN_us" matches ICU's en_US and keeps
// the caller's spelling.
bool is_valid_locale(std::string& name) {
    if (auto it = legacy_locale_aliases.find(name); it != legacy_locale_aliases.end()) {
        name = it->second;
        return true;
    }
    struct Available {
        const icu::Locale* list;
        int32_t count;
    };
    // ICU owns the list, so the pointer is kept for later calls and never freed here.
    static const Available available = [] {
        int32_t n = 0;
        const icu::Locale* l = icu::Locale::getAvailableLocales(n);
        return Available{l, n};
    }();
    for (int32_t i = 0; i < available.count; ++i)
        if (equal_ignoring_case(name, available.list[i].getName())) return true;
    return false;
}

// Failure comes back as NaN, which is why the field is widened to double; the int overload reports
// an argument error naming the field instead.
double get_calendar_field(std::unique_ptr<icu::GregorianCalendar>& calendar, UCalendarDateFields field) {
    UErrorCode st = U_ZERO_ERROR;
    const int32_t v = calendar->get(field, st);
    return U_FAILURE(st) ? std::nan("") : static_cast<double>(v);
}

int get_calendar_field(const std::unique_ptr<icu::GregorianCalendar>& calendar, UCalendarDateFields field,
                       const char* name) {
    UErrorCode st = U_ZERO_ERROR;
    const int32_t v = calendar->get(field, st);
    if (U_FAILURE(st)) msg::arg_error("无法获取 %s 。", name);
    return v;
}

}  // namespace zelv::internal

#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

void set_datetime_timezone(std::shared_ptr<za_obj>& value, const icu::TimeZone& zone, const std::string& format) {
    // The id is copied out before value changes, so zone may even belong to value itself.
    const std::string id = get_timezone_str(zone);
    if (!value) value = std::make_shared<za_obj>();
    value->reset(ZA_DATETIME);
    value->copy_on_write();
    auto& dt = value->payload<datetime>();
    dt.set_timezone(id);
    dt.set_format(format);
}

void datetime_to_num_impl(const std::shared_ptr<const za_obj>& value, matrix<double>* output) {
    const auto& dt = value->payload<datetime>();
    const matrix<double>& ms = dt.data();
    const icu::TimeZone& zone = display_zone(dt);
    // Resizing comes before the empty check so that an empty input still passes on its dimensions.
    output->resize(dt.dim_vec());
    if (ms.size() == 0) return;
    long i = 0;
    double* out = output->data();
    for (auto it = ms.begin(), end = ms.end(); it != end; ++it, ++i) {
        const double x = *it;
        // NaN (NaT) and infinities have no zone offset and are copied through unchanged.
        if (!std::isfinite(x)) {
            out[i] = x;
            continue;
        }
        int32_t raw = 0, dst = 0;
        UErrorCode st = U_ZERO_ERROR;
        // The false argument says x is UTC, not local time. Both offsets are in milliseconds: x =
        // 0 in a zone eight hours ahead gives 28800000 / 86400000 + 719529, about 719529.3333.
        zone.getOffset(x, false, raw, dst, st);
        out[i] = (x + raw + dst) / 86400000.0 + 719529.0;
    }
}

void convert_to_milliseconds(std::shared_ptr<const za_obj>& value) {
    if (value->type() != ZA_DOUBLE) msg::arg_error("仅支持双精度数组转换为以毫秒为单位的日期时间值。");
    const auto& days = value->payload<matrix<double>>();
    // Results go into a new array, so other holders of the old object still see days; 1.5 becomes
    // 129600000.
    auto out = std::make_unique<matrix<double>>(days.dim_vec());
    long i = 0;
    if (days.size() > 0)
        for (auto it = days.begin(), end = days.end(); it != end; ++it) (*out)[i++] = *it * 86400000.0;
    value = std::make_shared<za_obj>(ZA_DOUBLE, out.release());
}

// A string array is shared, not copied. A cell holding anything but char vectors ends at the same
// error as an unsupported type.
void as_string_za_obj(const std::shared_ptr<const za_obj>& input, std::shared_ptr<const za_obj>& output) {
    switch (input->type()) {
        case ZA_CHAR: output = char_as_string_mat(input); return;
        case ZA_STRING: output = input; return;
        case ZA_CELL:
            if (input->is_cell_of_char_vector()) {
                output = cell_as_string_mat(input);
                return;
            }
            break;
        default: break;
    }
    msg::arg_error("不支持的数据类型。");
}

}  // namespace zelv::internal

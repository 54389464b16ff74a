// NaT and isnat: datetime arrays of missing values, and where the missing values are.
#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>

#include "calendar/builtin_args.hpp"
#include "calendar/calendar.hpp"

namespace zelv::internal {

namespace {

// Size arguments: none, one (n gives n-by-n, a row gives its elements) or several scalars.
std::vector<long> nat_dims(const dtt_inputs& in, std::size_t count) {
    if (count == 0) return {1, 1};
    // Reports a failed integer conversion as a message about the argument. The lambda has no
    // return after arg_error, so it relies on that call not returning.
    auto integers = [](const za_obj& v) {
        try {
            return v.as_int_mat();
        } catch (const std::exception&) {
            msg::arg_error("输入必须为整数。");
        }
    };
    if (count == 1) {
        const za_obj m = integers(*in[0]);
        const auto& ints = m.payload<matrix<int>>();
        // An empty size argument gives a 0-by-0 array; testing it first keeps ints[0] from being
        // read on an empty matrix.
        if (ints.size() == 0) return {0, 0};
        if (ints.size() == 1) {
            // Negative sizes count as zero: NaT(3) is 3-by-3 and NaT(-2) is 0-by-0.
            const long n = std::max(0, ints[0]);
            return {n, n};
        }
        // Several sizes in one argument must form a row: [2 3 4] gives a 2-by-3-by-4 array, while
        // a column is refused.
        if (ints.ndims() != 2 || ints.rows() != 1) msg::arg_error("向量应为包含实数元素的行向量。");
        std::vector<long> dims;
        for (long k = 0; k < ints.size(); ++k) dims.push_back(std::max(0, ints[k]));
        return dims;
    }
    std::vector<long> dims;
    for (std::size_t k = 0; k < count; ++k) {
        long n = 0;
        try {
            n = in[k]->as_int();
        } catch (const std::exception&) {
            msg::arg_error("输入必须为整数。");
        }
        dims.push_back(std::max(0L, n));
    }
    return dims;
}

}  // namespace

void builtin_NaT(dtt_inputs& in, dtt_outputs& out) {
    dtt::check_one_output(out);
    // Counts the inputs before the first text scalar. In NaT(2,3,'Format',f) this is 2, so the
    // first two are sizes and option parsing starts at index 2.
    std::size_t sizes = 0;
    while (sizes < in.size() && !is_text_scalar(*in[sizes])) ++sizes;

    NameValueParser parser;
    parser.add_string_option("format", "uuuu-MM-dd HH:mm:ss");
    parser.add_string_option("timezone", "");
    const auto options = parser.parse(in, static_cast<long>(sizes));
    const std::string format = std::get<std::string>(options.at("format"));
    std::string zone = std::get<std::string>(options.at("timezone"));

    const std::vector<long> dims = nat_dims(in, sizes);
    // The reference is to the object already placed in out, so the format and zone set below apply
    // to the output itself.
    datetime& result = dtt::store_datetime(out, dims);  // all NaT

    // The empty test comes first, so set_format is not called for an empty format.
    if (format.empty() || !result.set_format(format)) msg::arg_error("格式 '%s' 无效。", format.c_str());

    static const std::regex utc_offset("([-+][01]?[0-9]|2[0-3]):[0-5][0-9]");
    if (zone != "local" && std::regex_match(zone, utc_offset)) zone = "GMT" + zone;
    // 'local' is replaced by the identifier of the system zone before the lookup, so it passes the
    // same check as a named zone.
    if (zone == "local") zone = dtt::zone_id(dtt::system_zone());
    // With an empty zone the result gets no set_timezone call. Otherwise the zone is checked
    // first, because an unknown one must end in an error and not be set.
    if (!zone.empty()) {
        if (dtt::is_unknown(dtt::zone_of(zone))) msg::arg_error("无法创建指定的时区：'%s'", zone.c_str());
        result.set_timezone(zone);
    }
}

void builtin_isnat(dtt_inputs& in, dtt_outputs& out) {
    dtt::check_counts(in, out, 1, 1);
    if (in[0]->type() != ZA_DATETIME) msg::arg_error("输入的类型不正确。");
    // A missing datetime is held as NaN in the underlying matrix, so a NaN test per element finds
    // it. The flags take the dimensions of the input, and an empty input gives an empty result.
    const matrix<double> values = in[0]->payload<datetime>().data().contiguous();
    auto& flags = dtt::store_new(out, ZA_LOGICAL, new matrix<bool>(values.dim_vec()));
    for (long k = 0; k < values.size(); ++k) flags[k] = std::isnan(values[k]);
}

}  // namespace zelv::internal

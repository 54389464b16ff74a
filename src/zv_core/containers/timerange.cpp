// Time-range subscripts.

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/timerange.hpp>

#include <libintl.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <variant>

namespace zelv {

// Holds the two endpoints of a time-range row subscript and renders them as text. Both endpoints
// are durations for types 0 to 3 and datetimes for types 4 to 15. The constructors enforce this
// pairing and reset goes through them, so the endpoint getters only have to check which kind is
// stored. Copies allocate their own endpoints, and to_string reads the first element of each
// endpoint to decide which message applies.
struct timerange::bound {
    std::variant<datetime, duration> v;
};

namespace {

[[noreturn]] void wrong_timerange_call()
{
    // Raised both for constructor arguments that break the type rules and for a getter that asks
    // for the other kind of endpoint.
    throw std::runtime_error("对 zelv_core 中 timerange  中的函数调用错误，需要开发者检查代码！");
}

char const* T(char const* text) { return dgettext("zelv_core", text); }

// The order follows type codes 8 to 15, which index this table after subtracting 8.
char const* const unit_names[] = {"YEARS", "QUARTERS", "MONTHS", "WEEKS", "DAYS", "HOURS", "MINUTES", "SECONDS"};

double first_ms(std::variant<datetime, duration> const& v)
{
    // An endpoint without elements yields NaN, so to_string handles it like a missing time.
    return std::visit([](auto const& x) { return x.data().size() > 0 ? x.data()[0] : std::nan(""); }, v);
}

std::string bound_text(std::variant<datetime, duration> const& v)
{
    if (auto const* d = std::get_if<duration>(&v)) return d->display_string(0, false);
    return std::get<datetime>(v).display_string(0);
}

std::string fill3(std::string const& tmpl, std::string const& a, std::string const& b, std::string const& c)
{
    // The first call only measures. Its count leaves out the terminator, hence size() + 1 in the
    // second call, which writes the terminator over the string's own.
    int const n = std::snprintf(nullptr, 0, tmpl.c_str(), a.c_str(), b.c_str(), c.c_str());
    if (n < 0) return tmpl;
    std::string out(static_cast<std::size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, tmpl.c_str(), a.c_str(), b.c_str(), c.c_str());
    return out;
}

}  // namespace

// NaN endpoints make a default range report that it selects no rows.
timerange::timerange()
    : first_(new bound{datetime(std::nan(""))}), last_(new bound{datetime(std::nan(""))}), type_(4)
{
}

timerange::timerange(datetime const& first, datetime const& last, std::uint8_t type)
{
    // Types 4 to 7 are plain intervals and 8 to 15 name a calendar unit. The upper limit also
    // keeps the unit_names lookup in bounds.
    if (!first.is_scalar() || !last.is_scalar() || type < 4 || type > 15) wrong_timerange_call();
    first_.reset(new bound{first});
    last_.reset(new bound{last});
    type_ = type;
}

timerange::timerange(duration const& first, duration const& last, std::uint8_t type)
{
    if (!first.is_scalar() || !last.is_scalar() || type > 3) wrong_timerange_call();
    first_.reset(new bound{first});
    last_.reset(new bound{last});
    type_ = type;
}

timerange::timerange(timerange const& other)
    : first_(new bound{*other.first_}), last_(new bound{*other.last_}), type_(other.type_)
{
}

timerange& timerange::operator=(timerange const& other)
{
    if (this != &other) {
        // Both copies are made before any member changes, so a failed allocation leaves this range
        // as it was.
        std::unique_ptr<bound> f(new bound{*other.first_});
        std::unique_ptr<bound> l(new bound{*other.last_});
        first_ = std::move(f);
        last_ = std::move(l);
        type_ = other.type_;
    }
    return *this;
}

// Moving copies, so the source keeps its endpoints and stays usable. Copying dereferences both
// pointers and relies on their never being null.
timerange::timerange(timerange&& other) : timerange(static_cast<timerange const&>(other)) {}

timerange& timerange::operator=(timerange&& other)
{
    return *this = static_cast<timerange const&>(other);
}

// Defaulted here because destroying the endpoints needs the complete bound type.
timerange::~timerange() = default;

void timerange::reset(datetime const& first, datetime const& last, std::uint8_t type)
{
    *this = timerange(first, last, type);
}

void timerange::reset(duration const& first, duration const& last, std::uint8_t type)
{
    *this = timerange(first, last, type);
}

// The reference points into the endpoint owned by this range, so assigning to the range or calling
// reset invalidates it.
datetime const& timerange::get_first_by_datetime() const
{
    if (auto const* d = std::get_if<datetime>(&first_->v)) return *d;
    wrong_timerange_call();
}

datetime const& timerange::get_last_by_datetime() const
{
    if (auto const* d = std::get_if<datetime>(&last_->v)) return *d;
    wrong_timerange_call();
}

duration const& timerange::get_first_by_duration() const
{
    if (auto const* d = std::get_if<duration>(&first_->v)) return *d;
    wrong_timerange_call();
}

duration const& timerange::get_last_by_duration() const
{
    if (auto const* d = std::get_if<duration>(&last_->v)) return *d;
    wrong_timerange_call();
}

std::string timerange::to_string(bool blank_line) const
{
    std::string const indent(8, ' ');
    std::string out = "    " + std::string(T("timetable timerange 下标:\n"));
    if (blank_line) out += '\n';
    double const a = first_ms(first_->v);
    double const b = first_ms(last_->v);
    // Tested before the ordering, because comparisons with NaN are false and would let the range
    // through to the interval text.
    if (std::isnan(a) || std::isnan(b)) return out + indent + T("由于一个端点是 NaN/NaT，因此未选择行。\n");
    if (a > b || (a == b && (type_ == 3 || type_ == 7)))
        return out + indent + T("由于左端点与右端点相同或在右端点之后，因此未选择任何行。\n");
    std::string tmpl;
    // Duration and datetime intervals share their wording: types 1 and 5 both give 1. Types 8 to
    // 15 go to the default case.
    switch (type_ <= 7 ? type_ % 4 : 4) {
    case 0: tmpl = indent + T("在以下半开区间中选择具有 %s 的时间表行:\n") + indent + "[%s, %s)\n"; break;
    case 1: tmpl = indent + T("在以下半开区间中选择具有 %s 的时间表行:\n") + indent + "(%s, %s]\n"; break;
    case 2: tmpl = indent + T("在以下开区间中选择具有 %s 的时间表行:\n") + indent + "(%s, %s)\n"; break;
    case 3: tmpl = indent + T("在以下闭区间中选择具有 %s 的时间表行:\n") + indent + "[%s, %s]\n"; break;
    default:
        tmpl = indent + T("基于 %s 选择以下时间范围的时间表行:\n") + indent + T(" 起始时间（含）: %s \n") + indent +
               T(" 结束时间（不含）: %s \n");
        break;
    }
    std::string const word = type_ <= 7 ? T("时间") : unit_names[type_ - 8];
    // Each template, translated or not, must take exactly three strings in this order: the word,
    // the first endpoint, the last endpoint.
    return out + fill3(tmpl, word, bound_text(first_->v), bound_text(last_->v));
}

}  // namespace zelv

#pragma once
// Entries of the date and time builtins, declared weak. A builtin is added by defining
// its builtin_<name> (namespace zelv::internal) in the file of its family and writing the usage
// of its help text in its row of dtt_registration.cpp; a row whose entry is not defined
// registers neither its names nor its help.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using dtt_inputs = std::vector<std::shared_ptr<const za_obj>>;
using dtt_outputs = std::vector<std::shared_ptr<za_obj>>;

#define ZV_DTT_ENTRY(name) \
    [[gnu::weak, gnu::visibility("hidden")]] void builtin_##name(dtt_inputs& in, dtt_outputs& out);
ZV_DTT_ENTRY(NaT)
ZV_DTT_ENTRY(isnat)
ZV_DTT_ENTRY(addtodate)
ZV_DTT_ENTRY(between)
ZV_DTT_ENTRY(calyears)
ZV_DTT_ENTRY(calquarters)
ZV_DTT_ENTRY(calmonths)
ZV_DTT_ENTRY(calweeks)
ZV_DTT_ENTRY(caldays)
ZV_DTT_ENTRY(caldiff)
ZV_DTT_ENTRY(calendar)
ZV_DTT_ENTRY(calendarDuration)
ZV_DTT_ENTRY(iscalendarduration)
ZV_DTT_ENTRY(clock)
ZV_DTT_ENTRY(convertTo)
ZV_DTT_ENTRY(yyyymmdd)
ZV_DTT_ENTRY(exceltime)
ZV_DTT_ENTRY(posixtime)
ZV_DTT_ENTRY(juliandate)
ZV_DTT_ENTRY(date)
ZV_DTT_ENTRY(datenum)
ZV_DTT_ENTRY(dateshift)
ZV_DTT_ENTRY(datestr)
ZV_DTT_ENTRY(datetime)
ZV_DTT_ENTRY(year)
ZV_DTT_ENTRY(quarter)
ZV_DTT_ENTRY(month)
ZV_DTT_ENTRY(week)
ZV_DTT_ENTRY(day)
ZV_DTT_ENTRY(hour)
ZV_DTT_ENTRY(minute)
ZV_DTT_ENTRY(second)
ZV_DTT_ENTRY(datevec)
ZV_DTT_ENTRY(duration)
ZV_DTT_ENTRY(milliseconds)
ZV_DTT_ENTRY(seconds)
ZV_DTT_ENTRY(minutes)
ZV_DTT_ENTRY(hours)
ZV_DTT_ENTRY(days)
ZV_DTT_ENTRY(years)
ZV_DTT_ENTRY(eomdate)
ZV_DTT_ENTRY(eomday)
ZV_DTT_ENTRY(etime)
ZV_DTT_ENTRY(isbetween)
ZV_DTT_ENTRY(isdatetime)
ZV_DTT_ENTRY(isdst)
ZV_DTT_ENTRY(isduration)
ZV_DTT_ENTRY(isweekend)
ZV_DTT_ENTRY(leapseconds)
ZV_DTT_ENTRY(lweekdate)
ZV_DTT_ENTRY(m2xdate)
ZV_DTT_ENTRY(x2mdate)
ZV_DTT_ENTRY(months)
ZV_DTT_ENTRY(native2unicode)
ZV_DTT_ENTRY(now)
ZV_DTT_ENTRY(nweekdate)
ZV_DTT_ENTRY(retime)
ZV_DTT_ENTRY(synchronize)
ZV_DTT_ENTRY(time)
ZV_DTT_ENTRY(timeofday)
ZV_DTT_ENTRY(timezones)
ZV_DTT_ENTRY(today)
ZV_DTT_ENTRY(tzoffset)
ZV_DTT_ENTRY(unicode2native)
ZV_DTT_ENTRY(weekday)
ZV_DTT_ENTRY(weeknum)
ZV_DTT_ENTRY(ymd)
ZV_DTT_ENTRY(hms)
#undef ZV_DTT_ENTRY

}  // namespace zelv::internal

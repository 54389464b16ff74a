#pragma once
// Datetimes to numbers of a serial kind, also for the week-date builtins (datenum of a datetime).
#include "calendar/serial_kinds.hpp"
#include "registration/dtt_entries.hpp"

namespace zelv {
class datetime;
}

namespace zelv::internal::dtt {

// A double array of the kind's numbers (not "epochtime") into the first output.
void export_serial(const datetime& t, const serial_kind& kind, dtt_outputs& out);

}  // namespace zelv::internal::dtt

/*
 * Defines two constant string tables whose index carries the meaning, so entries must not be moved
 * or inserted; the header's extern declarations give these const arrays external linkage.
 */
#include "registration/dtt_tables.hpp"

namespace zelv::internal {

// Code 13 selects "HH:mm:ss" and code 29 "uuuu-MM-dd". Dropping an entry would still compile,
// leaving an empty last pattern.
const std::array<std::string_view, 32> datestr_formats = {
    "dd-MMM-uuuu HH:mm:ss", "dd-MMM-uuuu", "MM/dd/uu", "MMM", "MMMMM", "MM", "MM/dd", "dd",
    "E", "EEEEE", "uuuu", "uu", "MMMuu", "HH:mm:ss", "hh:mm:ss a", "HH:mm",
    "hh:mm a", "QQQ-uu", "QQQ", "dd/MM", "dd/MM/uu", "MMM.dd,uuuu HH:mm:ss", "MMM.dd,uuuu", "MM/dd/uuuu",
    "dd/MM/uuuu", "uu/MM/dd", "uuuu/MM/dd", "QQQ-uuuu", "MMMuuuu", "uuuu-MM-dd", "uuuuMMdd'T'HHmmss",
    "uuuu-MM-dd HH:mm:ss",
};

// For example, "previous" is 2, "linear" is 5 and "default" is 19.
const std::array<std::string_view, 20> synchronize_methods = {
    "fillwithmissing", "fillwithconstant", "previous", "next", "nearest", "linear", "spline",
    "pchip", "makima", "sum", "prod", "mean", "median", "mode", "min", "max", "count",
    "firstvalue", "lastvalue", "default",
};

}  // namespace zelv::internal

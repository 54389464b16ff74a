#pragma once
// A scanner match position as the location type of either generated parser.

#include "parse/scan_matcher.hpp"

namespace zelv::scanp {

template <class Location>
Location to_location(const match_location& m)
{
    Location l;
    l.begin.filename = m.file;
    l.begin.line = m.begin_line;
    l.begin.column = m.begin_column;
    l.end.filename = m.file;
    l.end.line = m.end_line;
    l.end.column = m.end_column;
    return l;
}

}  // namespace zelv::scanp

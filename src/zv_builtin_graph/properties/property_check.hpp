#pragma once
// Property values checked against the type's schema entry and brought to their stored form, and
// the small value functions of that path.
#include <memory>
#include <string>
#include <vector>

#include "objects/property_map.hpp"

namespace zelv::graph {

enum class PropertyCheck : int {
    Ok = 0,
    SchemaUnavailable = 1,
    UnknownType = 2,
    UnknownProperty = 3,
    InvalidValue = 4,
    ReadOnly = 5,
    Unsupported = 6,
};

// Type and property are found in any letter case; once the property is found `name` becomes the
// schema's spelling, whatever the result. On Ok `out` holds the stored form (converted to double,
// to a string array, lower-cased, an RGB triple, "on"/"off", a row); otherwise it is left as it
// was. An unknown type prints "没有找到%s"; an unknown property prints nothing.
PropertyCheck validatePropertyValue(const std::string& type, std::string& name, const value_ptr& candidate,
                                    value_ptr& out);

// Numbers to double, texts (char, cell of texts) to a string array, handle values, logicals,
// datetimes and function handles as they are; false (out untouched) for anything else.
bool normalizePropertyValue(const value_ptr& candidate, value_ptr& out);
// Appends the texts of a string array, a char array (as one text) or a cell of texts; false for
// other values, and for a cell at its first element that is no text (the texts before it stay).
bool toStringList(const value_ptr& value, std::vector<std::string>& out);
// The smallest and largest elements that are not NaN; false (outputs untouched) when there is none.
bool minMax(const std::vector<double>& values, double& lo, double& hi);
// An empty table admits every text; otherwise the lower-cased text must equal an entry.
bool isInValueTable(const std::string& text, const std::vector<std::string>& table);
// [] anything; [0] above 0; [-1] 0 and above; another single number nothing; [a b ...] a to b.
bool isInValueRange(const std::vector<double>& range, double x);

}  // namespace zelv::graph

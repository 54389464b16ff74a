/*
 * Decides whether a value may be stored in a graphics property and in what form.
 * validatePropertyValue finds the property's schema entry through SchemaIndex, applies the
 * property mode, brings the value to a common type with normalizePropertyValue, and passes text to
 * checkText and numbers to checkNumbers. Those try the entry's kinds in schema order, and the
 * first that admits the value fixes the stored form, which can differ from the input: a colour
 * name becomes a triple, a number can become "on" or "off". The index is shared by the whole
 * process, filled on demand and guarded by a mutex.
 */
#include "properties/property_check.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zvx/zvx.hpp>

#include "objects/graph_message.hpp"
#include "plotting/handle_args.hpp"
#include "properties/colors.hpp"
#include "schema/schema_registry.hpp"

namespace zelv::graph {

namespace {

using json = nlohmann::ordered_json;

// One schema entry read once: the parsed document does not change after its parse, so the
// decoded form stays valid for the life of the process.
struct Entry {
    // The schema's own spelling, which validatePropertyValue hands back to the caller; the map key
    // is the lower-cased form.
    std::string name;
    // Points into the registry's parsed document and is not owned here.
    const json* source = nullptr;
    bool decoded = false;
    // Numbers of PropertyKind in schema order, which is the order they are tried in. Not empty
    // once decoded, so front() may be used.
    std::vector<int> kinds;
    std::vector<std::string> table;
    std::vector<double> range;
    // 0 means no restriction. dims is an upper bound on the number of dimensions, the others are
    // exact sizes.
    long rows = 0, cols = 0, dims = 0, size = 0;
    // 0 is read-only and 2 unsupported; validatePropertyValue lets other numbers through.
    int mode = 1;
    // The lower-cased name ends in "color" / holds "position".
    bool colour = false, position = false;

    bool has(PropertyKind k) const { return std::find(kinds.begin(), kinds.end(), static_cast<int>(k)) != kinds.end(); }
};

struct TypeIndex {
    // The type's name exactly as its schema has it.
    std::string name;
    // Set after the first attempt to load the type's schema, whether it succeeded or not.
    bool built = false;
    std::unordered_map<std::string, Entry> properties;
};

double rangeBound(const json& v) {
    // "-Inf" and "Inf" stand for unbounded ends.
    if (v.is_string()) {
        const std::string t = lowerAscii(v.get<std::string>());
        if (t == "inf") return std::numeric_limits<double>::infinity();
        if (t == "-inf") return -std::numeric_limits<double>::infinity();
    }
    // A string other than the two infinities ends here as well, and the json library then throws a
    // type error.
    return v.get<double>();
}

// Reads into a local entry first and moves the parts over at the end. If a key is missing or has
// the wrong type, the exception leaves e unchanged and undecoded, so the next lookup tries again.
void decode(Entry& e) {
    const json& j = *e.source;
    // Every key is read, so a malformed entry fails on its first check.
    Entry d;
    d.kinds = j.at("Type").get<std::vector<int>>();
    (void)j.at("Default");
    (void)j.at("Scalar").get<std::string>();
    d.table = j.at("ValueTable").get<std::vector<std::string>>();
    for (const json& v : j.at("ValueRange")) d.range.push_back(rangeBound(v));
    d.rows = j.at("Row").get<long>();
    d.cols = j.at("Column").get<long>();
    d.dims = j.at("Dimension").get<long>();
    d.size = j.at("Size").get<long>();
    d.mode = j.at("PropertyMode").get<int>();
    // An entry that names no kind accepts every value.
    if (d.kinds.empty()) d.kinds.push_back(static_cast<int>(PropertyKind::Any));
    const std::string lower = lowerAscii(e.name);
    e.kinds = std::move(d.kinds);
    e.table = std::move(d.table);
    e.range = std::move(d.range);
    e.rows = d.rows;
    e.cols = d.cols;
    e.dims = d.dims;
    e.size = d.size;
    e.mode = d.mode;
    // The length test comes first because size() - 5 would wrap around for shorter names.
    // "FaceColor" matches, "ColorOrder" does not.
    e.colour = lower.size() >= 5 && lower.compare(lower.size() - 5, 5, "color") == 0;
    e.position = lower.find("position") != std::string::npos;
    e.decoded = true;
}

// Finds types and properties regardless of letter case. Type names are collected at the first
// lookup, a type's properties at its first use, and an entry is decoded when first asked for.
class SchemaIndex {
public:
    static SchemaIndex& instance() {
        static SchemaIndex index;
        return index;
    }

    // The entry of the property (decoded), or null with `result` set.
    const Entry* find(const std::string& type, const std::string& property, PropertyCheck& result) {
        // Held through loading and decoding. The returned pointer is used after the lock is
        // released; that works because entries are never removed, a decoded entry is not changed
        // again, and growth of an unordered_map does not move its elements.
        std::lock_guard lock(mutex_);
        if (!ready_) {
            ready_ = true;
            for (const std::string& name : PropertySchemaRegistry::instance().typeNames())
                types_.try_emplace(lowerAscii(name)).first->second.name = name;
        }
        const auto t = types_.find(lowerAscii(type));
        if (t == types_.end()) {
            result = PropertyCheck::UnknownType;
            return nullptr;
        }
        TypeIndex& index = t->second;
        if (!index.built) {
            const json* source = nullptr;
            try {
                source = PropertySchemaRegistry::instance().typeSchema(index.name);
            } catch (const std::exception& error) {
                // The load is not repeated, so its message is printed once. Later lookups in this
                // type meet an empty property map and end as UnknownProperty.
                index.built = true;
                // The message goes through "%s" so that percent signs in it are not read as format
                // directives.
                zxPrintf("%s", error.what());
                result = PropertyCheck::SchemaUnavailable;
                return nullptr;
            }
            index.built = true;
            if (source && source->is_object())
                for (const auto& [name, entry] : source->items()) {
                    Entry& e = index.properties.try_emplace(lowerAscii(name)).first->second;
                    // If two names differ only in letter case, the first one in the document keeps
                    // the entry.
                    if (!e.source) {
                        e.name = name;
                        e.source = &entry;
                    }
                }
        }
        const auto p = index.properties.find(lowerAscii(property));
        if (p == index.properties.end()) {
            result = PropertyCheck::UnknownProperty;
            return nullptr;
        }
        // Decoding lies outside the try block above, so a malformed entry throws to the caller of
        // validatePropertyValue.
        if (!p->second.decoded) decode(p->second);
        return &p->second;
    }

private:
    std::mutex mutex_;
    bool ready_ = false;
    std::unordered_map<std::string, TypeIndex> types_;
};

value_ptr share(za_obj&& v) { return std::make_shared<const za_obj>(std::move(v)); }

value_ptr stringScalar(const std::string& text) { return share(za_obj(text)); }

value_ptr rgbValue(const Rgb& rgb) { return share(za_obj(rgb.data(), 1L, 3L)); }

// Admitted by the range: nothing holding NaN passes a non-empty range.
bool rangeAdmits(const std::vector<double>& range, const matrix<double>& m) {
    // An empty matrix has no element that could break the range and passes.
    if (range.empty() || m.is_empty()) return true;
    std::vector<double> values(static_cast<std::size_t>(m.size()));
    for (long k = 0; k < m.size(); ++k) {
        values[static_cast<std::size_t>(k)] = m(k);
        if (std::isnan(m(k))) return false;
    }
    double lo = 0, hi = 0;
    // The range is one interval, so testing the smallest and largest element covers those between.
    // With range 0 to 1, the values 0.2 and 1.5 fail on 1.5.
    return minMax(values, lo, hi) && isInValueRange(range, lo) && isInValueRange(range, hi);
}

bool shapeAdmits(const Entry& e, long rows, long cols, long ndims) {
    return (e.rows == 0 || e.rows == rows) && (e.cols == 0 || e.cols == cols) && (e.dims == 0 || e.dims >= ndims);
}

// Returns Ok with out set, or InvalidValue with out untouched.
PropertyCheck checkText(const Entry& e, const value_ptr& stored, value_ptr& out) {
    const auto& m = stored->payload<matrix<std::string>>();
    const long n = m.size();
    if (e.colour) {
        if (n != 1) return PropertyCheck::InvalidValue;
        Rgb rgb{};
        // Colour names come before the value table, so "b" is stored as the triple 0, 0, 1, and a
        // table word that also reads as a colour is stored as a triple.
        if (parseColorName(m(0), rgb)) {
            out = rgbValue(rgb);
            return PropertyCheck::Ok;
        }
        // isInValueTable accepts everything for an empty table, hence the separate test; without
        // it any word would pass as a colour.
        if (!e.table.empty() && isInValueTable(m(0), e.table)) {
            out = stored;
            return PropertyCheck::Ok;
        }
        return PropertyCheck::InvalidValue;
    }
    const bool vectorShape = n == 0 || (m.ndims() == 2 && ((m.rows() == 1 && m.cols() >= 1) || (m.cols() == 1 && m.rows() >= 1)));
    // A kind that does not admit the value only leaves the switch, and the next kind gets its
    // turn.
    for (int kind : e.kinds) {
        switch (static_cast<PropertyKind>(kind)) {
            case PropertyKind::OnOff:
                if (n == 1 && (e.table.empty() || isInValueTable(m(0), e.table))) {
                    out = stored;
                    return PropertyCheck::Ok;
                }
                break;
            case PropertyKind::Text:
                // Without a table any single text is kept as written, and an empty string array
                // passes when no size is set.
                if ((e.size == 0 && n == 0) || (n == 1 && e.table.empty())) {
                    out = stored;
                    return PropertyCheck::Ok;
                }
                if (n == 1 && isInValueTable(m(0), e.table)) {
                    // Words from the table are stored in lower case, so "Auto" for a table holding
                    // "auto" is kept as "auto". The OnOff case above keeps the caller's spelling.
                    out = stringScalar(lowerAscii(m(0)));
                    return PropertyCheck::Ok;
                }
                break;
            case PropertyKind::TextList:
                // With a size set the count must match it exactly; otherwise a row, a column or an
                // empty array of any length will do.
                if (vectorShape && (e.size == 0 || (n == e.size && (m.rows() == 1 || m.cols() == 1)))) {
                    out = stored;
                    return PropertyCheck::Ok;
                }
                break;
            case PropertyKind::TextMatrix:
                if (shapeAdmits(e, m.rows(), m.cols(), m.ndims())) {
                    out = stored;
                    return PropertyCheck::Ok;
                }
                break;
            default:
                break;
        }
    }
    return PropertyCheck::InvalidValue;
}

// stored is taken by value because it may be exchanged for a reshaped copy without touching the
// caller's pointer.
PropertyCheck checkNumbers(const Entry& e, value_ptr stored, value_ptr& out) {
    {
        // An array of three or more dimensions of which one differs from 1 is stored as a row.
        const auto& m = stored->payload<matrix<double>>();
        if (m.ndims() >= 3) {
            // A 1 by 1 by 5 array has one dimension other than 1 and becomes a 1 by 5 row; a 2 by
            // 1 by 3 array has two and keeps its shape.
            long notOne = 0, length = 1;
            for (long d : m.dim_vec())
                if (d != 1) {
                    ++notOne;
                    length = d;
                }
            if (notOne == 1) {
                auto* row = new matrix<double>(1, length);
                for (long k = 0; k < length; ++k) (*row)[k] = m(k);
                stored = share(za_obj(static_cast<int>(ZA_DOUBLE), row));
            }
        }
    }
    // Fetched again, since stored may now hold the new row and the earlier matrix may be gone.
    const auto& m = stored->payload<matrix<double>>();
    const long n = m.size();
    const bool vectorShape = m.ndims() == 2 && (m.rows() == 1 || m.cols() == 1);
    // Four numbers for a four-element position are settled here, without consulting the kinds or
    // the range: they must be finite and form a vector, and the third and fourth must not be
    // negative.
    if (e.position && e.size == 4 && n == 4) {
        if (!vectorShape) return PropertyCheck::InvalidValue;
        for (long k = 0; k < 4; ++k)
            if (!std::isfinite(m(k))) return PropertyCheck::InvalidValue;
        if (m(2) < 0 || m(3) < 0) return PropertyCheck::InvalidValue;
        out = stored;
        return PropertyCheck::Ok;
    }
    for (int kind : e.kinds) {
        switch (static_cast<PropertyKind>(kind)) {
            case PropertyKind::OnOff:
                if (n == 1) {
                    // Any number but zero switches on, NaN included: 2 is stored as "on", 0 as
                    // "off".
                    out = stringScalar(m(0) != 0 || std::isnan(m(0)) ? "on" : "off");
                    return PropertyCheck::Ok;
                }
                break;
            case PropertyKind::Number:
                // NaN passes when the entry has no range and fails any range, since its
                // comparisons are false.
                if (n == 1 && isInValueRange(e.range, m(0))) {
                    out = stored;
                    return PropertyCheck::Ok;
                }
                break;
            case PropertyKind::Vector:
                // An empty array counts as a vector whatever its dimensions, but it passes only
                // where no size is set.
                if ((n == 0 || vectorShape) && (e.size == 0 || e.size == n) && rangeAdmits(e.range, m)) {
                    out = stored;
                    return PropertyCheck::Ok;
                }
                break;
            case PropertyKind::Matrix:
                if (shapeAdmits(e, m.rows(), m.cols(), m.ndims()) && rangeAdmits(e.range, m)) {
                    out = stored;
                    return PropertyCheck::Ok;
                }
                break;
            case PropertyKind::Logical:
                // The numbers stay doubles; they are not turned into logical values.
                if (shapeAdmits(e, m.rows(), m.cols(), m.ndims())) {
                    out = stored;
                    return PropertyCheck::Ok;
                }
                break;
            default:
                break;
        }
    }
    return PropertyCheck::InvalidValue;
}

// Accepts one string, or characters forming a single row or nothing. Callers rely on this before
// they take element 0 or join the characters in storage order.
bool isText(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.has_payload() && v.payload<matrix<std::string>>().is_scalar();
    if (v.type() != ZA_CHAR) return false;
    const auto& m = v.payload<matrix<char>>();
    return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
}

std::string charText(const matrix<char>& m) {
    std::string t;
    t.reserve(static_cast<std::size_t>(m.size()));
    for (long k = 0; k < m.size(); ++k) t += m(k);
    return t;
}

}  // namespace

// name is both input and output: once the property is found it takes the schema's spelling, even
// if the value is then refused. out is set only when the result is Ok.
PropertyCheck validatePropertyValue(const std::string& type, std::string& name, const value_ptr& candidate,
                                    value_ptr& out) {
    PropertyCheck missing = PropertyCheck::UnknownProperty;
    const Entry* e = SchemaIndex::instance().find(type, name, missing);
    if (!e) {
        if (missing == PropertyCheck::UnknownType) zxPrintf(msg::tr("没有找到%s"), type.c_str());
        return missing;
    }
    name = e->name;
    // The mode is tested before the value, so a read-only property reports ReadOnly even for a
    // null candidate.
    if (e->mode == 0) return PropertyCheck::ReadOnly;
    if (e->mode == 2) return PropertyCheck::Unsupported;
    if (!candidate) return PropertyCheck::InvalidValue;
    // These are stored without normalization: a cell for a callback would be refused or turned
    // into strings, and a logical array would be refused or reduced to "on" or "off". Any counts
    // only as the first kind.
    if (e->kinds.front() == static_cast<int>(PropertyKind::Any) ||
        (candidate->type() == ZA_CELL && e->has(PropertyKind::Callback)) ||
        (candidate->type() == ZA_TABLE && e->has(PropertyKind::Table)) ||
        (candidate->type() == ZA_LOGICAL && e->has(PropertyKind::Logical))) {
        out = candidate;
        return PropertyCheck::Ok;
    }
    value_ptr stored;
    if (!normalizePropertyValue(candidate, stored)) return PropertyCheck::InvalidValue;
    // Characters and cells of text arrive here as strings and numeric types as doubles, so these
    // few cases cover them.
    switch (stored->type()) {
        case ZA_STRING:
            return checkText(*e, stored, out);
        case ZA_DOUBLE:
            return checkNumbers(*e, stored, out);
        case ZA_FUNCTION_HANDLE:
            if (!e->has(PropertyKind::FunctionHandle)) return PropertyCheck::InvalidValue;
            break;
        case ZA_LOGICAL:
            // Reached when the entry lacks the Logical kind. A single logical can then still serve
            // an on/off property, stored as text.
            if (!e->has(PropertyKind::OnOff) || !stored->payload<matrix<bool>>().is_scalar())
                return PropertyCheck::InvalidValue;
            out = stringScalar(stored->payload<matrix<bool>>()(0) ? "on" : "off");
            return PropertyCheck::Ok;
        case ZA_DATETIME:
            if (!e->has(PropertyKind::Datetime)) return PropertyCheck::InvalidValue;
            break;
        default:
            if (!isHandleValue(stored) || !e->has(PropertyKind::Object)) return PropertyCheck::InvalidValue;
            break;
    }
    out = stored;
    return PropertyCheck::Ok;
}

bool normalizePropertyValue(const value_ptr& candidate, value_ptr& out) {
    if (!candidate) return false;
    const int type = candidate->type();
    // Relies on the numeric type codes lying together between these two in the enumeration; a type
    // added between them is sent to the cast as well.
    if (type >= ZA_INT8 && type <= ZA_COMPLEX_SINGLE) {
        auto cast = internal::matrix_numeric_cast<ZA_DOUBLE>(candidate);
        if (!cast) return false;
        out = std::move(cast);
        return true;
    }
    if (type == ZA_LOGICAL || type == ZA_DATETIME || type == ZA_STRING || isHandleValue(candidate)) {
        out = candidate;
        return true;
    }
    if (type == ZA_CHAR) {
        const auto& m = candidate->payload<matrix<char>>();
        if (m.is_empty()) {
            // Empty characters become one empty string, not an empty string array, so the checks
            // see a count of 1.
            out = stringScalar("");
            return true;
        }
        // rows is not zero, as empty matrices have left above. Dimensions beyond the second are
        // folded into the columns.
        const long rows = m.rows(), cols = m.size() / rows;
        std::vector<std::string> texts(static_cast<std::size_t>(rows));
        // Each matrix row becomes one string. Storage runs down the columns, so in a 2 by 3 matrix
        // the first row is elements 0, 2 and 4; trailing blanks are kept.
        for (long r = 0; r < rows; ++r)
            for (long c = 0; c < cols; ++c) texts[static_cast<std::size_t>(r)] += m(r + c * rows);
        out = share(za_obj(texts, rows, 1));
        return true;
    }
    if (type == ZA_CELL) {
        const auto& cell = candidate->payload<cell_array>();
        auto* texts = new matrix<std::string>(cell.dim_vec());
        // Owns the matrix until release() below, so the early return for an element that is
        // missing or no text frees it.
        std::unique_ptr<matrix<std::string>> owner(texts);
        for (long k = 0; k < cell.size(); ++k) {
            const auto& e = cell.data()(k);
            if (!e || !isText(*e)) return false;
            (*texts)(k) = e->type() == ZA_STRING ? e->payload<matrix<std::string>>()(0) : charText(e->payload<matrix<char>>());
        }
        out = share(za_obj(static_cast<int>(ZA_STRING), owner.release()));
        return true;
    }
    if (type == ZA_FUNCTION_HANDLE) {
        out = candidate;
        return true;
    }
    return false;
}

// Appends to out without clearing it. When a cell holds something other than text, the strings
// added before that element stay although the result is false.
bool toStringList(const value_ptr& value, std::vector<std::string>& out) {
    if (!value || !value->has_payload()) return false;
    switch (value->type()) {
        case ZA_STRING: {
            const auto& m = value->payload<matrix<std::string>>();
            for (long k = 0; k < m.size(); ++k) out.push_back(m(k));
            return true;
        }
        case ZA_CHAR:
            out.push_back(value->as_string());
            return true;
        case ZA_CELL: {
            const auto& cell = value->payload<cell_array>();
            for (long k = 0; k < cell.size(); ++k) {
                const auto& e = cell.data()(k);
                if (!e || !isText(*e)) return false;
                out.push_back(e->type() == ZA_STRING ? e->payload<matrix<std::string>>()(0) : charText(e->payload<matrix<char>>()));
            }
            return true;
        }
        default:
            return false;
    }
}

// NaN is skipped. With no other number, the empty list included, the result is false and lo and hi
// keep their values.
bool minMax(const std::vector<double>& values, double& lo, double& hi) {
    bool any = false;
    double l = 0, h = 0;
    for (double x : values) {
        if (std::isnan(x)) continue;
        if (!any || x < l) l = x;
        if (!any || x > h) h = x;
        any = true;
    }
    if (!any) return false;
    lo = l;
    hi = h;
    return true;
}

// Only the text is lowered, so the table has to hold lower-case words to be matched. An empty
// table admits everything, the empty text included.
bool isInValueTable(const std::string& text, const std::vector<std::string>& table) {
    if (table.empty()) return true;
    if (text.empty()) return false;
    const std::string lower = lowerAscii(text);
    return std::find(table.begin(), table.end(), lower) != table.end();
}

// A range of one number is a code: 0 asks for x > 0, -1 for x >= 0, and any other single number
// admits nothing. With two numbers both ends belong to the range.
bool isInValueRange(const std::vector<double>& range, double x) {
    if (range.empty()) return true;
    if (range.size() == 1) {
        if (std::abs(range[0]) < 1e-10) return x > 0;
        if (std::abs(range[0] + 1) < 1e-10) return x >= 0;
        return false;
    }
    return range[0] <= x && x <= range[1];
}

}  // namespace zelv::graph

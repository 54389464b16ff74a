// JSON values to values: the shape analysis that turns nested arrays into one N-d array where it
// can, and the member-name-to-field-name rule.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <stdexcept>

#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "../fs_message.hpp"
#include "json_value.hpp"

namespace zelv::fs {

namespace {

// From this many records of one array on, the team builds their fields.
constexpr long json_team_records = 1L << 12;

enum element_kind { kind_boolean = 0, kind_number = 1, kind_string = 2, kind_array = 3, kind_object = 4 };

[[noreturn]] void unsupported() { throw std::runtime_error(tr("JSON 文本包含尚不支持的数据类型。")); }

element_kind kind_of(const ordered_json& v) {
    switch (v.type()) {
        case ordered_json::value_t::boolean: return kind_boolean;
        case ordered_json::value_t::null:
        case ordered_json::value_t::number_integer:
        case ordered_json::value_t::number_unsigned:
        case ordered_json::value_t::number_float: return kind_number;
        case ordered_json::value_t::string: return kind_string;
        case ordered_json::value_t::array: return kind_array;
        case ordered_json::value_t::object: return kind_object;
        default: unsupported();
    }
}

// The object's members carry the names keys, in that order.
bool same_key_order(const ordered_json& object, const std::vector<std::string>& keys) {
    const auto& members = object.get_ref<const ordered_json::object_t&>();
    if (members.size() != keys.size()) return false;
    auto member = members.begin();
    for (const std::string& key : keys)
        if ((member++)->first != key) return false;
    return true;
}

struct JsonArrayShape {
    int kind = -1;  // of the innermost elements; -1 while none was met
    std::vector<std::string> keys;
    std::vector<long> dims;
    std::vector<signed char> level_is_array;  // per element depth: -1 unknown
    bool uniform = true;
};

// Depth first over a non-empty array; stops at the first sign that the shape is not uniform.
void analyse_json_array(JsonArrayShape& shape, const ordered_json& array, std::size_t depth) {
    const long n = static_cast<long>(array.size());
    if (depth == shape.dims.size()) {
        shape.dims.push_back(n);
        shape.level_is_array.push_back(-1);
    } else if (shape.dims[depth] != n) {
        shape.uniform = false;
        return;
    }
    for (const ordered_json& e : array) {
        const element_kind k = kind_of(e);
        const signed char is_array = k == kind_array;
        // By index: the recursion below grows the vector.
        signed char& arrays_here = shape.level_is_array[depth];
        if (arrays_here < 0) arrays_here = is_array;
        if (arrays_here != is_array) {
            shape.uniform = false;
            return;
        }
        if (is_array) {
            analyse_json_array(shape, e, depth + 1);
            if (!shape.uniform) return;
            continue;
        }
        if (shape.kind < 0) {
            shape.kind = k;
            if (k == kind_object)
                for (const auto& member : e.items()) shape.keys.push_back(member.key());
        } else if (shape.kind != k) {
            shape.uniform = false;
            return;
        }
        if (k == kind_object && shape.keys.size() != e.size()) shape.uniform = false;
        if (k == kind_object && shape.uniform && !same_key_order(e, shape.keys))
            for (const std::string& key : shape.keys)
                if (!e.contains(key)) shape.uniform = false;
        if (!shape.uniform) return;
    }
}

JsonArrayShape json_array_shape(const ordered_json& array) {
    JsonArrayShape shape;
    analyse_json_array(shape, array, 0);
    if (shape.kind < 0) shape.uniform = false;  // every innermost array empty
    return shape;
}

std::vector<long> column_major_strides(const std::vector<long>& dims) {
    std::vector<long> s(dims.size());
    long p = 1;
    for (std::size_t k = 0; k < dims.size(); ++k) {
        s[k] = p;
        p *= dims[k];
    }
    return s;
}

// Visits the innermost elements of a uniform nesting with their linear index; element
// (i0, i1, ...) of the nesting lies at i0*s0 + i1*s1 + ...
template <class Visit>
void walk_innermost(const ordered_json& array, std::size_t depth, std::size_t levels, const std::vector<long>& strides,
                    long offset, Visit& visit) {
    long at = offset;
    for (const ordered_json& e : array) {
        if (depth + 1 < levels)
            walk_innermost(e, depth + 1, levels, strides, at, visit);
        else
            visit(e, at);
        at += strides[depth];
    }
}

std::shared_ptr<za_obj> string_scalar(const ordered_json& v) {
    return std::make_shared<za_obj>(v.get_ref<const std::string&>());
}

// Strings nested over several levels: a cell per array, string scalars innermost.
std::shared_ptr<za_obj> fill_string_cells(const ordered_json& array, std::size_t depth, std::size_t levels) {
    const long n = static_cast<long>(array.size());
    auto* cells = new cell_array(n, 1);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cells);
    auto& data = cells->data();
    long i = 0;
    for (const ordered_json& e : array)
        data[i++] = depth + 1 < levels ? fill_string_cells(e, depth + 1, levels) : string_scalar(e);
    return result;
}

std::shared_ptr<za_obj> json_array_to_value(const ordered_json& array) {
    JsonArrayShape shape = json_array_shape(array);
    const std::size_t levels = shape.dims.size();
    if (!shape.uniform) {
        auto* cells = new cell_array(static_cast<long>(array.size()), 1);
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cells);
        long i = 0;
        for (const ordered_json& e : array) cells->data()[i++] = json_to_value(e, false);
        return result;
    }
    if (shape.kind == kind_string) return fill_string_cells(array, 0, levels);
    if (levels == 1) shape.dims.push_back(1);
    const std::vector<long> strides = column_major_strides(shape.dims);
    if (shape.kind == kind_number) {
        auto* m = new matrix<double>(shape.dims);
        auto result = std::make_shared<za_obj>(ZA_DOUBLE, m);
        double* out = m->data();
        auto visit = [out](const ordered_json& e, long at) {
            out[at] = e.is_null() ? std::nan("") : e.get<double>();
        };
        walk_innermost(array, 0, levels, strides, 0, visit);
        return result;
    }
    if (shape.kind == kind_boolean) {
        auto* m = new matrix<bool>(shape.dims);
        auto result = std::make_shared<za_obj>(ZA_LOGICAL, m);
        bool* out = m->data();
        auto visit = [out](const ordered_json& e, long at) { out[at] = e.get<bool>(); };
        walk_innermost(array, 0, levels, strides, 0, visit);
        return result;
    }
    // Objects with one set of member names: a struct array, one field per name.
    auto* s = new structure(shape.dims);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    std::vector<structure::field_table*> tables;
    for (const std::string& key : shape.keys) {
        const std::string name = json_key_to_field_name(key);
        structure::field_table* t = s->get_field_table(name);
        tables.push_back(t ? t : s->create_field_table(name));
    }
    std::vector<std::shared_ptr<za_obj>*> slots;
    for (structure::field_table* t : tables) slots.push_back(t->data());
    // Members in the first object's order are taken in turn, without a search by name.
    auto fill = [&](const ordered_json& e, long at) {
        if (same_key_order(e, shape.keys)) {
            auto member = e.get_ref<const ordered_json::object_t&>().begin();
            for (std::size_t k = 0; k < shape.keys.size(); ++k) slots[k][at] = json_to_value((member++)->second, false);
            return;
        }
        for (std::size_t k = 0; k < shape.keys.size(); ++k)
            slots[k][at] = json_to_value(e.find(shape.keys[k]).value(), false);
    };
    long count = 1;
    for (long d : shape.dims) count *= d;
    const int team = count >= json_team_records && !omp_in_parallel() ? omp_get_max_threads() : 1;
    if (team <= 1) {
        walk_innermost(array, 0, levels, strides, 0, fill);
        return result;
    }
    // Many records: listed with their places, then filled by the team, a block of them per thread.
    // A failure drops the result; the first block's failure is the one met first in order.
    std::vector<std::pair<const ordered_json*, long>> records;
    records.reserve(static_cast<std::size_t>(count));
    auto list = [&records](const ordered_json& e, long at) { records.emplace_back(&e, at); };
    walk_innermost(array, 0, levels, strides, 0, list);
    std::vector<std::exception_ptr> failure(static_cast<std::size_t>(team));
    const long n = static_cast<long>(records.size());
#pragma omp parallel num_threads(team)
    {
        const long t = omp_get_thread_num(), parts = omp_get_num_threads();
        const long first = n / parts * t + std::min(t, n % parts), last = n / parts * (t + 1) + std::min(t + 1, n % parts);
        try {
            for (long i = first; i < last; ++i) fill(*records[static_cast<std::size_t>(i)].first, records[static_cast<std::size_t>(i)].second);
        } catch (...) {
            failure[static_cast<std::size_t>(t)] = std::current_exception();
        }
    }
    for (const std::exception_ptr& f : failure)
        if (f) std::rethrow_exception(f);
    return result;
}

std::shared_ptr<za_obj> json_nonobject_to_value(const ordered_json& v) {
    switch (v.type()) {
        case ordered_json::value_t::number_integer:
        case ordered_json::value_t::number_unsigned:
        case ordered_json::value_t::number_float: return std::make_shared<za_obj>(v.get<double>());
        case ordered_json::value_t::string:
            return std::make_shared<za_obj>(v.get_ref<const std::string&>().c_str(), ZA_CHAR);
        case ordered_json::value_t::boolean: return std::make_shared<za_obj>(v.get<bool>());
        case ordered_json::value_t::null: return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
        case ordered_json::value_t::array:
            if (v.empty()) return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
            return json_array_to_value(v);
        default: unsupported();
    }
}

std::shared_ptr<za_obj> json_object_to_value(const ordered_json& v) {
    auto* s = new structure(1, 1);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    for (const auto& [key, member] : v.items()) {
        const std::string name = json_key_to_field_name(key);
        structure::field_table* t = s->get_field_table(name);
        if (!t) t = s->create_field_table(name);
        (*t)[0] = json_to_value(member, false);
    }
    return result;
}

}  // namespace

std::string json_key_to_field_name(const std::string& key) {
    std::string name;
    name.reserve(key.size() + 1);
    for (std::size_t i = 0; i < key.size();) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if (c >= 0x80) {
            std::size_t len = static_cast<std::size_t>(internal::byteCount(key[i]));
            if (len < 1) len = 1;
            name.append(key, i, len);
            i += len;
            continue;
        }
        ++i;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        const bool printable = c > ' ' && c < 0x7f;
        if (name.empty() && !letter) name.push_back('x');
        if (!printable) continue;
        name.push_back(letter || digit ? static_cast<char>(c) : '_');
    }
    return name;
}

std::shared_ptr<za_obj> json_to_value(const ordered_json& value, bool struct_reader) {
    if (value.is_object()) return json_object_to_value(value);
    if (!struct_reader) return json_nonobject_to_value(value);
    if (value.is_array())
        throw std::invalid_argument(tr("暂不支持使用 readstruct 读取 json 数组，建议使用 jsondecode 解码 json 文本。"));
    auto element = json_nonobject_to_value(value);
    auto* s = new structure(1, 1);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    (*s->create_field_table("Element"))[0] = std::move(element);
    return result;
}

}  // namespace zelv::fs

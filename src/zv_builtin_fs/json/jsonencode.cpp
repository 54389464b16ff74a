// jsonencode: a value as JSON text.
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "../format_text.hpp"
#include "json_builtins.hpp"
#include "json_value.hpp"

namespace zelv::fs {

namespace {

// Builds JSON text in two stages: value_to_json walks the value recursively and fills an
// ordered_json document, then dump_json_restoring_literals serializes it. One state object goes
// through the whole walk and collects the kinds of the non-finite numbers met. The second stage
// pairs those kinds with the nulls in the text purely by position, so the converters must visit
// elements in the order in which the serializer writes them. Each converter that adds arrays or
// objects checks the resulting depth before it recurses, with depth counting what already encloses
// its target.
struct JsonEncodeState {
    bool convert = true;
    bool pretty = false;
    // Kinds of the non-finite values written, in writing order (only when not converting).
    std::vector<JsonUndefType> non_finite;
};

// Where a value is written: a 1x1 cell in a struct field or table variable stands for its element.
enum class json_place { top, cell_element, member };

// depth: the number of arrays and objects around the target.
void value_to_json(JsonEncodeState& state, const za_obj& value, ordered_json& target, json_place place,
                   std::size_t depth);

// The arrays array_to_json nests for these dims: none for one element, one for none or a vector.
std::size_t array_levels(const std::vector<long>& dims, long numel) {
    // Must mirror the branches of array_to_json, because the callers check the depth with this
    // number before building anything. Dims 1x1 give 0, 1x5 gives 1, 0x3 gives 1, 2x3 gives 2 and
    // 2x3x4 gives 3. The one-element test comes first since 1x1 would also pass as a vector.
    if (numel == 1) return 0;
    if (numel == 0 || (dims.size() == 2 && (dims[0] == 1 || dims[1] == 1))) return 1;
    return dims.size();
}

// A document nested deeper than the readers accept is refused; this also bounds the recursion
// here and in the serializer.
void check_depth(std::size_t depth) {
    // A depth equal to json_max_depth still passes; only a larger one is refused.
    if (depth > json_max_depth) throw std::runtime_error(json_nesting_message());
}

// Empty: []; one element: that element; a vector: a flat array; else nested arrays, the first
// dimension outermost. element(linear index) gives one element's JSON.
template <class Element>
void array_to_json(const std::vector<long>& dims, long numel, Element&& element, ordered_json& target) {
    if (numel == 0) {
        target = ordered_json::array();
        return;
    }
    if (numel == 1) {
        element(0, target);
        return;
    }
    if (dims.size() == 2 && (dims[0] == 1 || dims[1] == 1)) {
        target = ordered_json::array();
        // The array gets its full size first and each element is then built in its own slot, so
        // the references handed to element stay valid throughout the loop.
        auto& a = target.get_ref<ordered_json::array_t&>();
        a.resize(static_cast<std::size_t>(numel));
        for (long i = 0; i < numel; ++i) element(i, a[static_cast<std::size_t>(i)]);
        return;
    }
    // Values are stored column-major, so strides[k] is the distance between neighbours along
    // dimension k: dims 2x3x4 give strides 1, 2, 6.
    std::vector<long> strides(dims.size());
    long p = 1;
    for (std::size_t k = 0; k < dims.size(); ++k) strides[k] = p, p *= dims[k];
    // The lambda receives itself as self because it cannot name itself. Each level fixes one index
    // and adds its stride to the offset. For dims 2x3 the strides are 1 and 2, so the outer
    // entries read linear indices 0, 2, 4 and 1, 3, 5. The walk is depth-first, which is also the
    // order of the text.
    auto nest = [&](auto& self, std::size_t depth, long offset, ordered_json& out) -> void {
        out = ordered_json::array();
        auto& a = out.get_ref<ordered_json::array_t&>();
        a.resize(static_cast<std::size_t>(dims[depth]));
        for (long i = 0; i < dims[depth]; ++i) {
            const long at = offset + i * strides[depth];
            if (depth + 1 < dims.size())
                self(self, depth + 1, at, a[static_cast<std::size_t>(i)]);
            else
                element(at, a[static_cast<std::size_t>(i)]);
        }
    };
    nest(nest, 0, 0, target);
}

template <class T>
void dense_to_json(JsonEncodeState& state, const za_obj& value, ordered_json& target, std::size_t depth) {
    const matrix<T>& m = value.payload<matrix<T>>();
    // Checked before the first element is written, so a refused array costs no work and records no
    // kinds.
    check_depth(depth + array_levels(m.dim_vec(), m.size()));
    auto element = [&](long i, ordered_json& out) {
        const T v = m(i);
        if constexpr (std::is_floating_point_v<T>) {
            // A float is widened first, so it is written with the digits of its double value: 0.1f
            // appears as 0.10000000149011612.
            const double d = static_cast<double>(v);
            if (!state.convert && !std::isfinite(d))
                state.non_finite.push_back(std::isnan(d) ? json_nan : d > 0 ? json_pos_inf : json_neg_inf);
            out = d;
        } else if constexpr (std::is_same_v<T, bool>) {
            // bool needs a branch of its own: it is not a signed type and would otherwise fall to
            // the unsigned branch and be written as 0 or 1 instead of false or true.
            out = v;
        } else if constexpr (std::is_same_v<T, std::string>) {
            out = v;
        } else if constexpr (std::is_signed_v<T>) {
            out = static_cast<std::int64_t>(v);
        } else {
            out = static_cast<std::uint64_t>(v);
        }
    };
    array_to_json(m.dim_vec(), m.size(), element, target);
}

void char_to_json(const za_obj& value, ordered_json& target, std::size_t depth) {
    const matrix<char>& m = value.payload<matrix<char>>();
    const std::vector<long>& dims = m.dim_vec();
    // Tested before the dims are used: empty text is the empty string here, whereas an empty
    // numeric array becomes [].
    if (m.is_empty()) {
        target = "";
        return;
    }
    // A row, and also a column: one string of all characters in order.
    if (dims.size() == 2 && (dims[0] == 1 || dims[1] == 1)) {
        std::string s(static_cast<std::size_t>(m.size()), '\0');
        for (long i = 0; i < m.size(); ++i) s[static_cast<std::size_t>(i)] = m(i);
        target = std::move(s);
        return;
    }
    // One string per combination of the other indices, read along the second dimension.
    const long cols = dims[1], rows = dims[0];
    // The dims without the second one, which runs along each string: 2x3x4 gives an outer shape of
    // 2x4, that is 8 strings of 3 characters.
    std::vector<long> outer{rows};
    for (std::size_t k = 2; k < dims.size(); ++k) outer.push_back(dims[k]);
    long outer_count = 1;
    for (long d : outer) outer_count *= d;
    auto element = [&](long j, ordered_json& out) {
        // j runs over (row, page...) column-major; its offset in the char array skips the columns.
        const long row = j % rows, rest = j / rows;
        // For dims 2x3x4 and j = 5: row = 1, rest = 2, base = 1 + 2 * 2 * 3 = 13, and the string
        // takes characters 13, 15 and 17, since neighbouring columns lie rows apart.
        const long base = row + rest * rows * cols;
        std::string s(static_cast<std::size_t>(cols), '\0');
        for (long c = 0; c < cols; ++c) s[static_cast<std::size_t>(c)] = m(base + c * rows);
        out = std::move(s);
    };
    // A two-dimensional char array leaves only {rows}; the added 1 gives the two-dims column form
    // that the vector tests look for, so the strings form one flat array.
    if (outer.size() == 1) outer.push_back(1);
    check_depth(depth + array_levels(outer, outer_count));
    array_to_json(outer, outer_count, element, target);
}

void struct_to_json(JsonEncodeState& state, const za_obj& value, ordered_json& target, std::size_t depth) {
    const structure& s = value.payload<structure>();
    // Without fields the dims are not looked at: the result is a single {}.
    if (s.is_no_fields()) {
        check_depth(depth + 1);
        target = ordered_json::object();
        return;
    }
    // Looked up once for the whole struct array. tables[k] belongs to fieldnames()[k], and the
    // element lambda relies on that shared order.
    std::vector<const structure::field_table*> tables;
    for (const std::string& name : s.fieldnames()) tables.push_back(s.get_field_table(name));
    long numel = 1;
    for (long d : s.dim_vec()) numel *= d;
    // The objects' members lie inside the arrays and the object.
    const std::size_t inner = depth + array_levels(s.dim_vec(), numel) + 1;
    // An empty struct array writes only [], without an object, so it counts as one level.
    check_depth(numel == 0 ? depth + 1 : inner);
    auto element = [&](long i, ordered_json& out) {
        out = ordered_json::object();
        // ordered_json keeps its members in a vector; appending to it directly avoids the linear
        // key search of a normal insertion. Nothing checks for repeated keys on this route, so the
        // names must be distinct.
        auto& store = static_cast<ordered_json::object_t::Container&>(out.get_ref<ordered_json::object_t&>());
        store.reserve(tables.size());
        for (std::size_t k = 0; k < tables.size(); ++k) {
            store.emplace_back(s.fieldnames()[k], ordered_json());
            value_to_json(state, *(*tables[k])(i), store.back().second, json_place::member, inner);
        }
    };
    array_to_json(s.dim_vec(), numel, element, target);
}

// A cell is a flat array of its elements; a cell inside a cell is an array inside it.
void cell_to_json(JsonEncodeState& state, const za_obj& value, ordered_json& target, json_place place,
                  std::size_t depth) {
    const cell_array& c = value.payload<cell_array>();
    // The element is passed on as cell_element, so only one layer is removed: a field holding {5}
    // gives 5, one holding {{5}} gives [5]. The depth stays the same because no array is written
    // for the removed cell.
    if (place == json_place::member && c.size() == 1) {
        value_to_json(state, *c.data()(0), target, json_place::cell_element, depth);
        return;
    }
    check_depth(depth + 1);
    target = ordered_json::array();
    auto& a = target.get_ref<ordered_json::array_t&>();
    a.resize(static_cast<std::size_t>(c.size()));
    for (long i = 0; i < c.size(); ++i)
        value_to_json(state, *c.data()(i), a[static_cast<std::size_t>(i)], json_place::cell_element, depth + 1);
}

// Rows come from the indexing builtin: block(table, row, ":").
void table_to_json(JsonEncodeState& state, const za_obj& value, ordered_json& target, std::size_t depth) {
    const table& t = value.payload<table>();
    // Two levels: the array of rows and the object of each row. The check comes before the test
    // for an empty table, which itself writes only [].
    check_depth(depth + 2);
    target = ordered_json::array();
    if (t.is_empty()) return;
    // Shared by all calls and threads and filled once. If the lookup leaves it null, the flag is
    // already spent, so later calls reach the error below as well.
    static BuiltinFunction block = nullptr;
    static std::once_flag once;
    std::call_once(once, [] { lookup_shared_function("block", block); });
    if (!block) throw std::runtime_error(formatText(tr("内置函数 [%s] 未找到。"), "\"block\""));
    auto& rows = target.get_ref<ordered_json::array_t&>();
    for (long j = 1; j <= t.rows(); ++j) {
        // Row numbers count from 1 and go in as unsigned long, in the argument order that block is
        // called with here: table, row, ":".
        std::vector<std::shared_ptr<const za_obj>> args{std::make_shared<za_obj>(value),
                                                        std::make_shared<za_obj>(static_cast<unsigned long>(j)),
                                                        std::make_shared<za_obj>(":")};
        std::vector<std::shared_ptr<za_obj>> result{std::make_shared<za_obj>()};
        block(args, result);
        const std::shared_ptr<za_obj> row = result.at(0);
        // Checked before payload<table>() is used on it. row also has to outlive r, which only
        // refers into it.
        if (!row || row->type() != ZA_TABLE) throw std::runtime_error(tr("JSON 文本包含尚不支持的数据类型。"));
        const table& r = row->payload<table>();
        ordered_json object = ordered_json::object();
        auto& store = static_cast<ordered_json::object_t::Container&>(object.get_ref<ordered_json::object_t&>());
        for (long k = 0; k < r.cols(); ++k) {
            store.emplace_back(r.column_name(k), ordered_json());
            // Each variable of the one-row table is written as a member, so a cell variable, being
            // 1x1 here, appears as its element and not as a one-element array.
            value_to_json(state, *r.column(k), store.back().second, json_place::member, depth + 2);
        }
        rows.push_back(std::move(object));
    }
}

void value_to_json(JsonEncodeState& state, const za_obj& value, ordered_json& target, json_place place,
                   std::size_t depth) {
    // Selects the converter by type tag. place matters to cells only, and char_to_json takes no
    // state because it writes no numbers. A type without a case is refused, which ends the whole
    // encoding.
    switch (value.type()) {
        case ZA_INT8: return dense_to_json<signed char>(state, value, target, depth);
        case ZA_INT16: return dense_to_json<short>(state, value, target, depth);
        case ZA_INT32: return dense_to_json<int>(state, value, target, depth);
        case ZA_INT64: return dense_to_json<long>(state, value, target, depth);
        case ZA_UINT8: return dense_to_json<unsigned char>(state, value, target, depth);
        case ZA_UINT16: return dense_to_json<unsigned short>(state, value, target, depth);
        case ZA_UINT32: return dense_to_json<unsigned int>(state, value, target, depth);
        case ZA_UINT64: return dense_to_json<unsigned long>(state, value, target, depth);
        case ZA_DOUBLE: return dense_to_json<double>(state, value, target, depth);
        case ZA_SINGLE: return dense_to_json<float>(state, value, target, depth);
        case ZA_LOGICAL: return dense_to_json<bool>(state, value, target, depth);
        case ZA_STRING: return dense_to_json<std::string>(state, value, target, depth);
        case ZA_CHAR: return char_to_json(value, target, depth);
        case ZA_STRUCT: return struct_to_json(state, value, target, depth);
        case ZA_CELL: return cell_to_json(state, value, target, place, depth);
        case ZA_TABLE: return table_to_json(state, value, target, depth);
        default:
            throw std::runtime_error(formatText(tr("尚不支持创建 %s 类型的 JSON 格式文本。"), type_str(value.type())));
    }
}

// The serializer writes NaN and the infinities as null; put the literals back, in order.
std::string dump_json_restoring_literals(const JsonEncodeState& state, const ordered_json& document) {
    std::string text;
    try {
        text = state.pretty ? document.dump(2) : document.dump();
    } catch (const nlohmann::json::exception& e) {
        // Strings that are not valid UTF-8 make dump throw; the library's exception becomes a
        // plain runtime_error here.
        throw std::runtime_error(e.what());
    }
    if (state.convert || state.non_finite.empty()) return text;
    // Read in pairs: a null counts only if all four letters lie strictly between bounds[g] and
    // bounds[g + 1]. g never moves back, which works because both the positions and the bounds
    // ascend.
    const std::vector<std::size_t> bounds = json_string_boundaries(text);
    std::vector<std::size_t> nulls;
    std::size_t g = 0;
    for (std::size_t at = text.find("null"); at != std::string::npos; at = text.find("null", at + 4)) {
        while (g + 1 < bounds.size() && bounds[g + 1] <= at) g += 2;
        if (g + 1 >= bounds.size()) break;
        if (at > bounds[g] && at + 3 < bounds[g + 1]) nulls.push_back(at);
    }
    // Pairing needs exactly one null for each recorded kind. If the counts differ, the text is
    // returned with its nulls as they are, since a literal could land on the wrong value.
    if (nulls.size() != state.non_finite.size()) return text;
    // Indexed by the recorded kind, so the order here must follow the values of json_nan,
    // json_pos_inf and json_neg_inf.
    static const char* const literal[] = {"NaN", "Infinity", "-Infinity"};
    std::string out;
    // The longest literal, -Infinity, has 9 characters against the 4 of null, so 5 more for each
    // replacement is enough.
    out.reserve(text.size() + nulls.size() * 5);
    std::size_t copied = 0;
    for (std::size_t i = 0; i < nulls.size(); ++i) {
        // Copies the text since the last replacement, then the literal. For [1.0,null] the null is
        // at 5: five characters are copied, the literal follows, and copied becomes 9, leaving the
        // closing bracket for the final append.
        out.append(text, copied, nulls[i] - copied).append(literal[state.non_finite[i]]);
        copied = nulls[i] + 4;
    }
    out.append(text, copied, std::string::npos);
    return out;
}

}  // namespace

void encode_json_text(const za_obj& data, std::shared_ptr<za_obj>& output, bool convert, bool pretty) {
    // Aggregate initialization goes by field order; swapping the two bools in the struct would
    // silently swap the options.
    JsonEncodeState state{convert, pretty, {}};
    ordered_json document;
    value_to_json(state, data, document, json_place::top, 0);
    const std::string text = dump_json_restoring_literals(state, document);
    // The length is passed explicitly to make a 1-by-N char row.
    output = std::make_shared<za_obj>(text.data(), 1L, static_cast<long>(text.size()));
}

void builtin_jsonencode(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 5);
    check_outputs(out, 1);
    internal::NameValueParser parser;
    parser.add_logical_option("ConvertInfAndNaN", true);
    parser.add_logical_option("PrettyPrint", false);
    // Index 1 skips the value itself; up to two name-value pairs follow it, hence the limit of 5
    // inputs.
    const auto options = parser.parse(in, 1);
    std::shared_ptr<za_obj> result;
    encode_json_text(*in[0], result, std::get<bool>(options.at("ConvertInfAndNaN")),
                     std::get<bool>(options.at("PrettyPrint")));
    out[0] = std::move(result);
}

}  // namespace zelv::fs

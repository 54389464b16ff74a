// Layout steps: one walk per concatenation, written once for the vertical direction and run
// with the first two axes swapped for the horizontal one.
#include "concat/concat.hpp"

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "message.hpp"

namespace zelv::internal {

namespace {

const char* const k_dims_mismatch = "要串联的数组维度不一致。";

[[noreturn]] void dims_error() { msg::arg_error(k_dims_mismatch); }

// Adds two extents and throws on overflow, since a wrapped sum would pass for a small or negative
// size.
long checked_add(long a, long b) {
    long s;
    if (__builtin_add_overflow(a, b, &s)) throw insufficient_memory(static_cast<std::uint64_t>(-1));
    return s;
}

// Compares the dimensions from the third on; the ranks must be equal too. 2x3x4 and 5x7x4 agree,
// 2x3 and 2x3x4 do not.
bool same_trailing(const std::vector<long>& a, const std::vector<long>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 2; k < a.size(); ++k)
        if (a[k] != b[k]) return false;
    return true;
}

// The dims an operand counts with: one element per text row for string and time results, one
// element for a non-cell in a cell result.
std::vector<long> counted_dims(const std::shared_ptr<const za_obj>& x, int type) {
    std::vector<long> d = getDimVec(x);
    // The walk reads d[0] and d[1] without a test, so there must be at least two entries.
    if (d.size() < 2) d.resize(2, 1);
    const int t = x->type();
    // A 3x5 char therefore counts as 3x1 in a string result, which is the room its three row
    // strings need.
    if (t == ZA_CHAR && (type == ZA_STRING || type == ZA_DATETIME || type == ZA_DURATION)) d[1] = 1;
    if (type == ZA_CELL && t != ZA_CELL) d[0] = d[1] = 1;
    return d;
}

void same_fieldnames_or_throw(const za_obj& a, const za_obj& b) {
    if (!has_identical_fieldnames(a.payload<structure>(), b.payload<structure>()))
        msg::arg_error("串联的结构体数组中的字段名称不匹配。结构体数组串联要求这些数组包含相同的字段集。");
}

// Wraps each non-cell operand in a cell array of one element, matching the 1x1 that counted_dims
// reserved for it.
void operands_to_cell(value_list& placed) {
    for (auto& p : placed) {
        if (p->type() == ZA_CELL) continue;
        value_list one{p};
        p = std::make_shared<za_obj>(ZA_CELL, new cell_array(one));
    }
}

}  // namespace

void operands_to_string(value_list& placed) {
    // Looked up on first need and then reused, so operands that are strings or plain text do not
    // depend on the builtin being registered.
    BuiltinFunction to_string = nullptr;
    for (auto& p : placed) {
        if (p->type() == ZA_STRING) continue;
        // Text converts here as the builtin string would: one string per char row or cell.
        if (p->type() == ZA_CHAR && !is_empty(*p)) {
            p = char_as_string_mat(p);
            continue;
        }
        if (p->type() == ZA_CELL && p->is_cell_of_char_vector()) {
            p = cell_as_string_mat(p);
            continue;
        }
        if (!to_string && !lookup_shared_function("string", to_string))
            throw std::runtime_error(msg::format("内置函数 [%s] 未找到。", "\"string\""));
        value_list in{p};
        output_list out{std::make_shared<za_obj>()};
        to_string(in, out);
        p = out[0];
    }
}

// Replaces double and single operands by char matrices; other types stay as they are for the fill
// step. Values are truncated and limited to 0 to 127: 65.7 becomes 65, 200 becomes 127 and -3
// becomes 0. The list entry gets a new object, so the operand it pointed to keeps its values.
void convert_float_inputs_to_char(value_list& operands) {
    for (auto& p : operands) {
        const int t = p->type();
        if (t != ZA_DOUBLE && t != ZA_SINGLE) continue;
        const auto convert = [&](const auto& src) {
            auto* out = new matrix<char>(src.dim_vec());
            char* o = out->data();
            for (auto it = src.begin(); it != src.end(); ++it, ++o) {
                const double v = static_cast<double>(*it);
                // Negatives and NaN give 0: the comparison is false for NaN.
                *o = v > 127.0 ? char(127) : (v >= 0.0 ? static_cast<char>(static_cast<int>(v)) : char(0));
            }
            p = std::make_shared<za_obj>(ZA_CHAR, out);
        };
        if (t == ZA_DOUBLE)
            convert(p->payload<matrix<double>>());
        else
            convert(p->payload<matrix<float>>());
    }
}

// Walks the operands once, recording in L where the blocks go and how large the result is, then
// converts the placed operands to what the fill step of the type expects. Conversion replaces
// entries of L.placed and leaves inputs alone.
void concat_layout_pass(const value_list& inputs, int type, concat_axis axis, bool column_join,
                        concat_layout& L) {
    // a: the axis joined along; b: the axis that must agree.
    const std::size_t a = axis == concat_axis::vertical ? 0 : 1;
    const std::size_t b = 1 - a;
    const bool keep_empty = type == ZA_TABLE || type == ZA_TIMETABLE;
    const bool check_columns = column_join && axis == concat_axis::vertical;
    // Gathered over the whole walk and handed to the time conversion after it, so a later operand
    // can still contribute.
    std::string zone, format;
    bool placed_any = false;
    long ext[2] = {0, 0};  // running rows and columns
    std::vector<long>& dims = L.dims;
    const auto reset = [&] {
        ext[0] = ext[1] = 0;
        dims.assign({0, 0});
    };

    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const auto& x = inputs[i];
        // Comparing neighbours is enough, as equality carries along the list. It runs before the
        // empty test, so empty structs must agree as well. Both operands are read as structures,
        // which holds because the type step has removed the others.
        if (type == ZA_STRUCT && i > 0) same_fieldnames_or_throw(*x, *inputs[i - 1]);
        if (type == ZA_DATETIME && x->type() == ZA_DATETIME) concat_merge_datetime_zone(*x, zone, format);
        if (type == ZA_TIMETABLE && x->type() == ZA_TIMETABLE) concat_merge_row_time_zone(*x, zone);

        const std::vector<long> d = counted_dims(x, type);
        // Timetables are never empty to the walk, so one without rows still gets a block.
        const bool empty = x->type() != ZA_TIMETABLE && is_empty(*x);
        if (empty) {
            // A 0x0 operand leaves no trace: it is neither placed nor compared, and dims stays
            // unset if nothing came before it.
            if (d.size() == 2 && d[0] == 0 && d[1] == 0) continue;
            // No offset is pushed here, so for table results L.placed can be longer than L.offsets
            // and the two do not pair up by index.
            if (keep_empty) L.placed.push_back(x);
            // Once a block is placed, an empty operand adds no extent. Its rank must still match,
            // and its column count too if check_columns is set.
            if (placed_any) {
                if (d.size() != dims.size()) dims_error();
                if (check_columns && d[1] != dims[1]) dims_error();
                continue;
            }
            // The shape of a leading empty operand is provisional; the first operand with elements
            // replaces it.
            if (i == 0) {
                ext[0] = d[0];
                ext[1] = d[1];
                dims = d;
                continue;
            }
            // Empties ahead of the first block add up while they agree across the join.
            // Horizontally, 0x3 and 0x4 give 0x7; vertically, their columns differ and the running
            // shape falls back to 0x0.
            if (same_trailing(d, dims)) {
                if (d[b] == ext[b]) {
                    ext[a] = checked_add(ext[a], d[a]);
                    dims[a] = ext[a];
                } else {
                    reset();
                }
            } else {
                reset();
                // After a 0x0 start dims has no entries, so the ranks differ and control comes
                // here. A following 3x0 joined vertically then gives 3x0, while 0x3 leaves 0x0.
                if (d[b] == 0) {
                    ext[a] = d[a];
                    dims[a] = d[a];
                }
            }
            continue;
        }

        if (!placed_any) {
            // Earlier empties still bind the rank, though not the sizes; dims without entries
            // means that nothing but 0x0 operands came before.
            if (!dims.empty() && d.size() != dims.size()) dims_error();
            ext[0] = d[0];
            ext[1] = d[1];
            dims = d;
            L.offsets.emplace_back(0, 0);
            L.placed.push_back(x);
            placed_any = true;
            continue;
        }
        if (d.size() != dims.size() || !same_trailing(d, dims)) dims_error();
        if (d[b] != ext[b])
            msg::arg_error(a == 0 ? "矩阵列数不同，不能上下并置。" : "矩阵行数不同，不能左右并置。");
        // The offset is the extent reached so far, so it must be taken before the extent grows.
        // Stacking 2x3 on 4x3 gives offsets (0,0) and (2,0) and a 6x3 result.
        L.offsets.push_back(a == 0 ? placement{ext[0], 0} : placement{0, ext[1]});
        ext[a] = checked_add(ext[a], d[a]);
        L.placed.push_back(x);
        dims[0] = ext[0];
        dims[1] = ext[1];
    }

    // Reached with dims unset when the operands were 0x0 throughout; the reads of dims[0] and
    // dims[1] below need two entries.
    if (dims.empty()) dims.assign({0, 0});
    while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
    L.rows = dims[0];
    L.cols = dims[1];

    // Conversion waits until the walk is done, because the walk counts operands by their original
    // type. The cell, string and char steps replace entries one for one, so the offsets still fit.
    switch (type) {
    case ZA_CHAR: convert_float_inputs_to_char(L.placed); break;
    case ZA_CELL: operands_to_cell(L.placed); break;
    case ZA_STRING: operands_to_string(L.placed); break;
    case ZA_STRUCT:
        // When no operand had elements, the first one is placed without an offset, so the fill
        // step does not get an empty list.
        if (L.placed.empty() && !inputs.empty()) L.placed.push_back(inputs[0]);
        break;
    case ZA_DATETIME:
        if (L.placed.empty() && !inputs.empty()) L.placed.push_back(inputs[0]);
        concat_convert_time_operands(type, L.placed, zone, format);
        break;
    case ZA_DURATION:
    case ZA_CALENDAR_DURATION: concat_convert_time_operands(type, L.placed, zone, format); break;
    default: break;
    }
}

}  // namespace zelv::internal

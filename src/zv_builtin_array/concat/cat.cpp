// The builtin cat: sparse, table and timetable results join along dims 1 and 2 only; every
// other result folds each operand to P x dk x Q, joins them side by side and unfolds. With
// only non-empty operands, dims 1 and 2 go straight to the two-dimensional drivers.
#include <cmath>
#include <type_traits>

#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "concat/concat.hpp"
#include "concat/object_concat.hpp"
#include "index/dense_types.hpp"
#include "message.hpp"

namespace zelv::internal {

const char* const k_cat_help =
    "\n"
    "cat 串联数组。\n"
    "\n"
    "    C = cat(dim,A,B) 当 A 和 B 具有兼容的大小时，cat 沿维度 dim 将 B 串联到 A 的末尾。\n"
    "\n"
    "    C = cat(dim,A1,A2,...,An) 沿维度 dim 串联 A1,A2,...,An。\n"
    "\n"
    "示例：\n"
    "    A = magic(3);\n"
    "    B = ones(2,3);\n"
    "    C = zeros(1,3);\n"
    "    D = cat(1,A,B,C)\n";

namespace {

constexpr double k_max_dims = 65536;

bool all_zero(const std::vector<long>& d) {
    for (long x : d)
        if (x != 0) return false;
    return true;
}

// Result dims of joining along k (1-based): operands whose sizes are all 0 take no part;
// the others agree in every dim but k, missing trailing dims counting as 1.
std::vector<long> cat_result_dims(const value_list& ops, std::size_t k) {
    // Stays 0x0 when every operand has only zero sizes.
    std::vector<long> r{0, 0};
    bool first = true;
    std::size_t len = 0;
    for (const auto& op : ops) {
        std::vector<long> d = getDimVec(op);
        if (all_zero(d)) continue;
        if (first) {
            r = d;
            len = std::max(d.size(), k);
            first = false;
            continue;
        }
        // Both lists are padded to a common length of at least k before comparing. Two 2x3
        // operands along dim 3 become 2x3x1 each, and the sizes in dim 3 add up to give 2x3x2.
        len = std::max(len, d.size());
        d.resize(len, 1);
        r.resize(len, 1);
        for (std::size_t j = 0; j < len; ++j) {
            if (j + 1 == k) {
                if (__builtin_add_overflow(r[j], d[j], &r[j])) msg::arg_error("要串联的数组维度不一致。");
            } else if (r[j] != d[j]) {
                msg::arg_error("要串联的数组维度不一致。");
            }
        }
    }
    return r;
}

// Expands a sparse matrix so that it can be folded to three dims. The entries of column j lie from
// jc[j] up to, but not including, jce[j], and ir gives their rows; logical values are widened to
// double as well.
std::shared_ptr<const za_obj> sparse_as_full_double(const za_obj& v) {
    const auto fill = [](const auto& s) {
        auto* m = new matrix<double>(s.rows(), s.cols());
        for (long j = 0; j < s.cols(); ++j)
            for (long p = s.jc()[j]; p < s.jce()[j]; ++p) (*m)(s.ir()[p], j) = static_cast<double>(s.pr()[p]);
        return std::make_shared<za_obj>(ZA_DOUBLE, m);
    };
    return v.type() == ZA_SPARSE_DOUBLE ? fill(v.payload<sparse_matrix<double>>())
                                        : fill(v.payload<sparse_matrix<bool>>());
}

// Elements of src in column-major order into the contiguous dst of the same count.
template <class E> void copy_in_order(const matrix<E>& src, matrix<E>& dst) {
    long e = 0;
    for (auto it = src.begin(); it != src.end() && e < dst.size(); ++it, ++e) {
        // Value handles get holders of their own that share the payload.
        if constexpr (std::is_same_v<E, std::shared_ptr<za_obj>>)
            dst[e] = std::make_shared<za_obj>(**it);
        else
            dst[e] = *it;
    }
}

// The value with new dims and its elements in column-major order; dense, string, cell, struct
// and time payloads are refolded here, any other type through the builtin reshape.
std::shared_ptr<const za_obj> refold(const std::shared_ptr<const za_obj>& v, const std::vector<long>& dims) {
    const int t = v->type();
    std::shared_ptr<const za_obj> out;
    const auto dense = [&](auto tag) {
        using T = typename decltype(tag)::type;
        // The elements must be contiguous in column-major order before the reshape, since the new
        // dims only reinterpret that order.
        matrix<T> m = v->payload<matrix<T>>().contiguous();
        m.reshape(dims);
        out = std::make_shared<za_obj>(t, new matrix<T>(std::move(m)));
    };
    if (with_dense_type(t, dense)) return out;
    if (t == ZA_STRING) {
        dense(type_tag<std::string>{});
        return out;
    }
    if (t == ZA_CELL) {
        auto* c = new cell_array(v->payload<cell_array>());
        // The holder takes ownership before the steps that may throw, here and in the branches
        // below.
        auto holder = std::make_shared<za_obj>(ZA_CELL, c);
        c->data() = c->data().contiguous();
        c->data().reshape(dims);
        return holder;
    }
    if (t == ZA_STRUCT) {
        const auto& src = v->payload<structure>();
        // Every field has its own table, so each is refolded separately; creating them in the
        // source's order keeps the field order.
        auto* st = new structure(dims);
        auto holder = std::make_shared<za_obj>(ZA_STRUCT, st);
        for (const std::string& name : src.fieldnames()) {
            auto* table = st->create_field_table(name);
            copy_in_order(*src.get_field_table(name), *table);
        }
        return holder;
    }
    if (t == ZA_DURATION) {
        const auto& src = v->payload<duration>();
        auto* d = new duration(dims);
        auto holder = std::make_shared<za_obj>(ZA_DURATION, d);
        d->set_format(src.get_format());
        copy_in_order(src.data(), d->data());
        return holder;
    }
    if (t == ZA_CALENDAR_DURATION) {
        const auto& src = v->payload<calendar_duration>();
        auto* c = new calendar_duration(dims);
        auto holder = std::make_shared<za_obj>(ZA_CALENDAR_DURATION, c);
        c->set_format(src.get_format());
        copy_in_order(src.data(), c->data());
        return holder;
    }
    if (t == ZA_DATETIME) {
        const auto& src = v->payload<datetime>();
        auto* d = new datetime(dims);
        auto holder = std::make_shared<za_obj>(ZA_DATETIME, d);
        // The new datetime is built from dims alone, so the zone and display format are carried
        // over from the source explicitly.
        d->set_timezone(get_timezone_str(display_zone(src)));
        std::string format;
        display_pattern(src).toUTF8String(format);
        d->set_format(format);
        copy_in_order(src.data(), d->data());
        return holder;
    }
    // reshape is looked up by name at run time, and a type with no branch above cannot be joined
    // this way if it is not registered.
    BuiltinFunction reshape = nullptr;
    if (!lookup_shared_function("reshape", reshape)) msg::arg_error("暂不支持对 '%s' 类型的串联。", type_str(t));
    // The target dims travel as one row vector of doubles, the size argument of the call.
    auto* size = new matrix<double>(1, static_cast<long>(dims.size()));
    for (std::size_t j = 0; j < dims.size(); ++j) (*size)[static_cast<long>(j)] = static_cast<double>(dims[j]);
    value_list in{v, std::make_shared<za_obj>(ZA_DOUBLE, size)};
    output_list res{std::make_shared<za_obj>()};
    reshape(in, res);
    return res[0];
}

// The operand folded to P x dk x Q around dim k.
void fold_operand(std::shared_ptr<const za_obj>& slot, std::size_t k) {
    // P is the product of the dims before k, dk the size along k, and Q the product of the dims
    // after it. A 2x3x4 operand folds to 2x3x4 for k = 2 and to 6x4x1 for k = 3. For k = 5 all
    // dims go into P, giving 24x1x1.
    const std::vector<long> d = getDimVec(slot);
    if (all_zero(d)) return;
    long p = 1, dk = 1, q = 1;
    if (k > d.size()) {
        for (long x : d) p *= x;
    } else {
        for (std::size_t j = 0; j + 1 < k; ++j) p *= d[j];
        dk = d[k - 1];
        for (std::size_t j = k; j < d.size(); ++j) q *= d[j];
    }
    // slot is assigned only once refold has returned, so the handler still sees the operand's
    // original type.
    try {
        slot = refold(slot, {p, dk, q});
    } catch (const std::invalid_argument&) {
        msg::arg_error("暂不支持对 '%s' 类型的串联。", type_str(slot->type()));
    }
}

}  // namespace

void cat(value_list& inputs, output_list& outputs) {
    if (inputs.empty()) msg::core_arg_error("输入参数过少。");
    if (outputs.empty()) msg::core_arg_error("输出参数过少。");
    if (outputs.size() > 1) msg::core_arg_error("输出参数过多。");
    if (!outputs[0]) outputs[0] = std::make_shared<za_obj>();

    double d = 0;
    try {
        d = inputs[0]->as_double();
    } catch (const std::invalid_argument&) {
        msg::arg_error("维度参数必须为正整数实标量。");
    }
    // Written as !(d > 0) so that NaN is refused too. Infinity passes this line and is stopped by
    // the upper limit below, which makes the cast to size_t well defined.
    if (!(d > 0) || std::trunc(d) != d) msg::arg_error("维度参数必须为正整数实标量。");
    // The result carries a dims list of length dim: far beyond any real array, refuse it
    // rather than allocate it.
    if (d > k_max_dims) msg::arg_error("DIM 输入超出了最大维数。");
    const auto k = static_cast<std::size_t>(d);

    if (inputs.size() == 1) {
        *outputs[0] = za_obj(ZA_DOUBLE, static_cast<const void*>(nullptr));
        return;
    }
    // One operand is returned unchanged whatever its type, but only after the dim has been
    // validated.
    if (inputs.size() == 2) {
        *outputs[0] = *inputs[1];
        return;
    }
    // A list of its own, because the folding loop replaces its entries and the caller's inputs
    // must keep theirs.
    value_list list(inputs.begin() + 1, inputs.end());
    if (has_object_operand(list)) {
        // Objects are joined through numbers: their elements are numbered, the numbers are joined
        // by a nested cat, and the positions they land on select the objects for the result. The
        // dim argument is put back in front because the nested call reads it from there.
        object_numbering numbering;
        value_list numbered = number_object_elements(list, numbering);
        numbered.insert(numbered.begin(), inputs[0]);
        output_list placed{std::make_shared<za_obj>()};
        cat(numbered, placed);
        *outputs[0] = objects_at_positions(numbering, *placed[0]);
        return;
    }
    std::string message;
    const int t = concat_result_type(list, message);
    if (t == 0) throw std::invalid_argument(message);

    const bool sparse = t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL;
    // These types have no folded form here, so a dim above 2 is an error.
    if (sparse || t == ZA_TABLE || t == ZA_TIMETABLE) {
        if (k == 1) return concat_vertical(list, outputs, false);
        if (k == 2) return concat_horizontal(list, outputs, false);
        if (sparse) msg::arg_error("输入必须为二维矩阵，或者用于串联的稀疏矩阵的维度必须 <= 2。");
        msg::arg_error("对于二维表，串联维度必须为 1 或 2。");
    }

    // Computed ahead of the shortcut below, so mismatched sizes are reported here for both paths.
    const std::vector<long> r = cat_result_dims(list, k);
    // A single empty operand, such as a 1x0 one, sends even dims 1 and 2 through folding, where r
    // alone decides the final dims.
    bool any_empty = false;
    for (const auto& op : list) any_empty = any_empty || is_empty(*op);
    if (k <= 2 && !any_empty) return k == 1 ? concat_vertical(list, outputs, false) : concat_horizontal(list, outputs, false);

    // After folding, all operands that take part share P and Q, so joining along dim 2 is the same
    // as joining along k. Two 2x3 operands with k = 3 become 6x1x1 each, join to 6 rows by 2
    // columns, and are unfolded to 2x3x2.
    for (auto& op : list) {
        if (op->type() == ZA_SPARSE_DOUBLE || op->type() == ZA_SPARSE_LOGICAL) op = sparse_as_full_double(*op);
        fold_operand(op, k);
    }
    output_list joined{std::make_shared<za_obj>()};
    concat_horizontal(list, joined, false);
    *outputs[0] = *refold(joined[0], r);
}

}  // namespace zelv::internal

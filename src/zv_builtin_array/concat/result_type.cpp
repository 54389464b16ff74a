// The type of a concatenation's result: one left-to-right pass with compatibility tests and
// class precedences.
#include "concat/concat.hpp"

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "message.hpp"

namespace zelv::internal {

namespace {

// Types that merge through concat_numeric_pair_type instead of by precedence. Integers and char
// are left out, so an integer joined with a double is settled by rank and stays an integer.
bool in_numeric_family(int t) {
    return (t >= ZA_DOUBLE && t <= ZA_COMPLEX_SINGLE) || t == ZA_LOGICAL || is_sparse(t) || t == ZA_DURATION ||
           t == ZA_CALENDAR_DURATION;
}

template <class... C> bool one_of(int t, C... codes) { return ((t == codes) || ...); }

// A two-dimensional dense array with no rows or no columns: what a struct absorbs.
bool is_flat_empty_dense(const za_obj& v) {
    if (!is_dense(v.type())) return false;
    const auto& d = v.payload<matrix_base>().dim_vec();
    return d.size() == 2 && (d[0] == 0 || d[1] == 0);
}

std::string unsupported(int t) { return msg::text("不支持并置 %s 类型。", type_str(t)); }

}  // namespace

// The higher rank wins when two types outside the numeric merge meet. The integer types share rank
// 39, so among them the leftmost decides. Floating types use their own code as rank, and -1 marks
// a type that cannot be concatenated.
int concat_class_precedence(int t) {
    switch (t) {
    case ZA_LOGICAL: return 0;
    case ZA_SPARSE_LOGICAL: return 1;
    case ZA_CHAR: return 78;
    case ZA_CELL: return 117;
    case ZA_STRING: return 156;
    case ZA_STRUCT: return 195;
    case ZA_DURATION: return 234;
    case ZA_CALENDAR_DURATION: return 273;
    case ZA_DATETIME: return 312;
    case ZA_TABLE: return 351;
    case ZA_TIMETABLE: return 390;
    default: break;
    }
    if (t >= ZA_DOUBLE && t <= ZA_COMPLEX_SINGLE) return t;
    if (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_COMPLEX_SINGLE) return t;
    if (t >= ZA_INT8 && t <= ZA_UINT64) return 39;
    return -1;
}

// Gives the same answer for either order of its arguments. Calendar durations win over durations,
// and durations over the rest of the family.
int concat_numeric_pair_type(int a, int b) {
    if (a == ZA_CALENDAR_DURATION || b == ZA_CALENDAR_DURATION) return ZA_CALENDAR_DURATION;
    if (a == ZA_DURATION || b == ZA_DURATION) return ZA_DURATION;
    const auto logical = [](int t) { return t == ZA_LOGICAL || t == ZA_SPARSE_LOGICAL; };
    // Two logicals need their own case, because the code below starts from double and could not
    // yield a logical.
    if (logical(a) && logical(b))
        return (a == ZA_SPARSE_LOGICAL || b == ZA_SPARSE_LOGICAL) ? ZA_SPARSE_LOGICAL : ZA_LOGICAL;
    const bool sparse = is_sparse(a) || is_sparse(b);
    const auto complex = [](int t) { return one_of(t, 11, 12, 28, 29); };
    const auto single = [](int t) { return one_of(t, 10, 12, 27, 29); };
    // Builds the code by addition, relying on the order double, single, complex double, complex
    // single in both the dense and the sparse block. A dense single with a sparse complex double
    // gives sparse double + 1 + 2, the sparse complex single.
    int code = sparse ? ZA_SPARSE_DOUBLE : ZA_DOUBLE;
    if (single(a) || single(b)) code += 1;
    if (complex(a) || complex(b)) code += 2;
    return code;
}

// Folds the operands from left to right into a running type c. On refusal it returns 0 with the
// reason in message and leaves inputs as it was; on success inputs may have lost entries.
int concat_result_type(value_list& inputs, std::string& message) {
    if (inputs.empty()) return 0;
    const int first = inputs[0]->type();
    int prec = concat_class_precedence(first);
    if (prec < 0) {
        message = unsupported(first);
        return 0;
    }
    int c = first;
    // Operands are marked here and removed at the end, so indices stay valid during the pass.
    std::vector<char> drop(inputs.size(), 0);
    const auto refuse = [&](const char* id) {
        message = msg::text(id);
        return 0;
    };

    for (std::size_t i = 1; i < inputs.size(); ++i) {
        const za_obj& x = *inputs[i];
        const int t = x.type();

        // Exactly one side is a struct. The pass can go on only if the other side is an empty
        // dense array: [] and 0x3 are absorbed, 0x3x2 is refused.
        if ((c == ZA_STRUCT) != (t == ZA_STRUCT)) {
            if (c == ZA_STRUCT) {
                if (!is_flat_empty_dense(x)) return refuse("结构体数组只能与结构体数组进行并置。");
                drop[i] = 1;
                continue;
            }
            // The first struct arrives late, so everything before it has to qualify for being
            // dropped, not just the running type.
            for (std::size_t k = 0; k < i; ++k) {
                if (!is_flat_empty_dense(*inputs[k])) return refuse("结构体数组只能与结构体数组进行并置。");
                drop[k] = 1;
            }
            c = ZA_STRUCT;
            prec = concat_class_precedence(ZA_STRUCT);
            continue;
        }

        const auto caldur_ok = [](int u) { return one_of(u, 9, 14, 26, 30, 35); };
        // Like the tests that follow, this one is written for both orders, since c and t may swap
        // roles. It looks at the running type, not at the individual earlier operands.
        if ((c == ZA_CALENDAR_DURATION && t != ZA_DURATION && !caldur_ok(t)) ||
            (t == ZA_CALENDAR_DURATION && c != ZA_DURATION && !caldur_ok(c)))
            return refuse("所有输入都必须为 calendarDuration 或持续时间数组。");

        const auto dur_ok = [](int u) { return one_of(u, 9, 13, 14, 17, 25, 26, 30, 35); };
        if ((c == ZA_DURATION && t != ZA_DURATION && !dur_ok(t)) ||
            (t == ZA_DURATION && c != ZA_DURATION && !dur_ok(c)))
            return refuse("所有输入都必须为持续时间、双精度值或可转换为持续时间的文本数组。");

        const auto text = [](int u) { return one_of(u, 13, 17, 25); };
        if ((c == ZA_DATETIME && t != ZA_DATETIME && !text(t)) ||
            (t == ZA_DATETIME && c != ZA_DATETIME && !text(c)))
            return refuse("所有输入都必须为日期时间，或者为可转换为日期/时间的文本型数组。");

        // Order matters here: a table may follow a timetable, but a timetable cannot join a list
        // that began with a table.
        if ((t == ZA_TIMETABLE && c != ZA_TIMETABLE) || (c == ZA_TIMETABLE && t != ZA_TABLE && t != ZA_TIMETABLE))
            return refuse("所有输入参数都必须为表或时间表，且仅当时间表优先时，才能串联时间表和表。");
        // The exception for a timetable in c lets through the table that the test above has just
        // accepted; its lower rank then leaves c a timetable.
        if ((c == ZA_TABLE || t == ZA_TABLE) && c != t && c != ZA_TIMETABLE) return refuse("所有输入参数都必须为表。");

        const auto sparse_ok = [](int u) { return is_sparse(u) || one_of(u, 9, 10, 11, 12, 14, 34, 35); };
        if ((is_sparse(c) && !sparse_ok(t)) || (is_sparse(t) && !sparse_ok(c)))
            return refuse("稀疏矩阵只能与稀疏矩阵或稠密的浮点/逻辑类型矩阵并置。");

        if ((c == ZA_CHAR && t == ZA_LOGICAL) || (t == ZA_CHAR && c == ZA_LOGICAL))
            return refuse("不支持将逻辑类型矩阵转化为字符矩阵。");
        if ((c == ZA_CHAR && one_of(t, 11, 12)) || (t == ZA_CHAR && one_of(c, 11, 12)))
            return refuse("复数值不能转换为字符。");

        // The merged type can differ from both operands, as with single and complex double, which
        // give complex single; precedence alone could not produce that.
        if (in_numeric_family(c) && in_numeric_family(t)) {
            c = concat_numeric_pair_type(t, c);
            prec = concat_class_precedence(c);
            continue;
        }
        const int r = concat_class_precedence(t);
        if (r < 0) {
            message = unsupported(t);
            return 0;
        }
        // The strict comparison keeps c on a tie, so int8 followed by int16 stays int8.
        if (r > prec) {
            c = t;
            prec = r;
        }
    }

    // Closes the gaps in place and keeps the order. For a struct result this leaves structures
    // alone in the list, as the field name check in the layout step requires.
    std::size_t w = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (!drop[i]) inputs[w++] = std::move(inputs[i]);
    inputs.resize(w);
    return c;
}

}  // namespace zelv::internal

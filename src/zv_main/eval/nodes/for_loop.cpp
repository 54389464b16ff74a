// for statements: colon ranges run without building the range, any other value is walked
// column by column through the iteration builtins.

#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/member_access.hpp"
#include "eval/nodes/scalar_code.hpp"
#include "eval/nodes/scalar_reuse.hpp"
#include "eval/nodes/stop_checks.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_ast_base/stack_room.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace zelv {

namespace {

constexpr long long max_loop_count = std::numeric_limits<long long>::max();

// The loop variable's symbol in the frame, made a variable when it names anything else.
std::shared_ptr<symbol> loop_symbol(pcdata& frame, const std::shared_ptr<ast>& var) {
    auto* ref = static_cast<symref*>(var.get());
    auto sym = resolve_name(frame, *ref);
    if (sym->type != sym_variable || !sym->value || sym->value->type() == ZA_VOID) {
        sym = bind_variable(frame, ref->name, sym->value && sym->type == sym_variable ? sym->value : make_void_value());
        ref->cached = sym;
        ref->cached_in = &frame;
    }
    return sym;
}

void assign_loop_value(pcdata& frame, const std::shared_ptr<ast>& var, const value_ptr& v) {
    loop_symbol(frame, var)->value = v;
}

value_ptr empty_double() { return std::make_shared<za_obj>(ZA_DOUBLE, static_cast<const void*>(nullptr)); }

[[gnu::always_inline]] inline bool stops_pass(const za_obj& v) {
    const int t = v.type();
    return t == ZA_ERROR || t == ZA_CONTROL || t == ZA_EXIT || t == ZA_END_OF_TEXT;
}

// The variable the loop variable's name resolves to in the frame, read from the name's own
// binding while that is the frame's and a live variable (what resolving the name gives when the
// variable also has a value). Else null.
[[gnu::always_inline]] inline symbol* bound_loop_variable(pcdata& frame, const std::shared_ptr<ast>& var) {
    const auto& ref = static_cast<const symref&>(*var);
    if (ref.cached_in != &frame) return nullptr;
    symbol* sym = ref.cached.peek();
    return sym && sym->type == sym_variable ? sym : nullptr;
}

// The element of a scalar of T nothing else holds (handle, payload and storage unshared), or null.
template <class T>
[[gnu::always_inline]] inline T* unshared_scalar_cell(value_ptr& slot) {
    return is_unshared_scalar<T>(slot) ? slot->payload<matrix<T>>().data() : nullptr;
}

// The pass value bound by resolving the name again (its binding not the frame's variable, or
// without a value); its value overwritten in place when nothing else holds it, else a new scalar.
template <class T>
[[gnu::noinline]] void bind_loop_scalar(pcdata& frame, const std::shared_ptr<ast>& var, T v) {
    value_ptr& slot = loop_symbol(frame, var)->value;
    if (T* cell = unshared_scalar_cell<T>(slot)) {
        *cell = v;
        return;
    }
    slot = std::make_shared<za_obj>(v);
}

// A pass value bound to the loop variable, through the name's binding while it holds (and the
// variable has a value), else by resolving the name again.
void assign_kept_value(pcdata& frame, const std::shared_ptr<ast>& var, const value_ptr& v) {
    if (symbol* sym = bound_loop_variable(frame, var); sym && sym->value && sym->value->type() != ZA_VOID) {
        sym->value = v;
        return;
    }
    loop_symbol(frame, var)->value = v;
}

// One scalar per pass. The value of the last pass is overwritten in place when nothing else
// holds it (its handle, payload and storage all unshared), so a scalar loop allocates nothing.
template <class T>
[[gnu::always_inline]] inline void assign_loop_scalar(pcdata& frame, const std::shared_ptr<ast>& var, T v) {
    if (symbol* sym = bound_loop_variable(frame, var)) [[likely]] {
        value_ptr& slot = sym->value;
        if (T* cell = unshared_scalar_cell<T>(slot)) [[likely]] {
            *cell = v;
            return;
        }
        if (slot && slot->type() != ZA_VOID) {
            slot = std::make_shared<za_obj>(v);
            return;
        }
    }
    bind_loop_scalar<T>(frame, var, v);
}

// Whether an assignment code may still run the statement: none is made for it, or a bind found
// that it never can, and that lasts.
bool may_run_as_code(ast& statement, pcdata& frame) {
    if (!assignment_kind(statement)) return false;
    const scalar_code* code = assignment_code(statement, &frame);
    return code && !refused_code(*code);
}

// How a pass ended, from the value of the statement that ended it: 0 go on, 1 break, 2 return
// the result (return or error).
int pass_end(const value_ptr& v, value_ptr& result) {
    if (v->type() == ZA_CONTROL) {
        const int code = v->payload<controlType>().code;
        if (code == 0) return 1;
        if (code == 3) {
            result = v;
            return 2;
        }
        return 0;
    }
    if (v->type() == ZA_ERROR) {
        result = v;
        return 2;
    }
    return 0;
}

// The passes of a loop's body: 0 go on, 1 break, 2 return the result (return or error). The
// statements of a list run as the list would run them, without the list's result (empty ones
// yield nothing), an assignment first through its code when it has one. What holds from pass to
// pass is kept: the list's statements and which of them an assignment code may still run, the
// others going straight to the general evaluation. The steps are checked against the list before
// each statement: a list changed meanwhile is run from there as read.
class body_passes {
public:
    explicit body_passes(const std::shared_ptr<ast>& body) : body_(body) {}

    // Inlined into the loops: no call per pass while the list's steps hold.
    [[gnu::always_inline]] int run(yy::scanner& s, pcdata& frame, value_ptr& result) {
        const ast* body = body_.get();
        // Steps are made only for a list, on a pass in normal evaluation that also checked the
        // stack's room from this frame: the same room holds on every later pass.
        if (body == stepped_ && normal_node_evaluation()) [[likely]] {
            const std::vector<std::shared_ptr<ast>>& children = body->children;
            if (as_made(children)) [[likely]] {
                check_raised_stops(s);
                // A body of one statement without an assignment code: that statement, as the
                // steps would run it.
                if (lone_) {
                    const std::shared_ptr<ast>& statement = *lone_;
                    if (statement.get() == lone_node_) [[likely]] {
                        // A module call's stored result is not handed back only to be dropped.
                        value_ptr r = dispatch_dropping(s, frame, statement);
                        return r && stops_pass(*r) ? pass_end(r, result) : 0;
                    }
                }
                return run_steps(s, frame, result, children);
            }
        }
        return run_pass(s, frame, result, reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
    }

private:
    struct step {
        std::size_t index;
        const ast* node;
        bool code;
        // x = s.a.b, tried in place (run_field_copy) before the general evaluation.
        bool field;
    };

    // The steps of a list unchanged since they were made, the stop checks made for the first.
    [[gnu::always_inline]] int run_steps(yy::scanner& s, pcdata& frame, value_ptr& result,
                                         const std::vector<std::shared_ptr<ast>>& children) {
        // The checks run_statement makes were made here for the first statement: it then goes
        // straight to the node evaluation.
        bool checked = true;
        // The statement after the last one run, where a changed list is taken up.
        std::size_t next = 0;
        step* at = steps_.data();
        step* const last = at + steps_.size();
        for (;;) {
            if (children[at->index].get() != at->node) [[unlikely]]
                return run_as_read(s, frame, result, next);
            next = at->index + 1;
            const std::shared_ptr<ast>& statement = children[at->index];
            bool ran = false;
            if (at->field) {
                if (!checked) check_raised_stops(s);
                ran = run_field_copy(frame, *statement);
                if (ran) checked = false;
            }
            if (!ran && at->code) {
                checked = false;
                ran = run_scalar_assignment(s, frame, *statement);
                if (!ran) {
                    at->code = may_run_as_code(*statement, frame);
                    if (!at->code && !at->field && steps_.size() == 1) keep_lone(children, *at);
                }
            }
            if (!ran) {
                value_ptr r = checked ? dispatch_dropping(s, frame, statement) : run_kept(s, frame, statement);
                checked = false;
                if (r && stops_pass(*r)) [[unlikely]]
                    return pass_end(r, result);
            }
            if (++at == last) return 0;
            if (!as_made(children)) [[unlikely]]
                return run_as_read(s, frame, result, next);
        }
    }

    // A kept step's statement, as run_statement runs it; the stack's room was checked from the
    // loop's frame when the steps were made.
    [[gnu::always_inline]] static value_ptr run_kept(yy::scanner& s, pcdata& frame,
                                                     const std::shared_ptr<ast>& statement) {
        if (!normal_node_evaluation()) [[unlikely]]
            return run_statement(s, frame, statement);
        check_raised_stops(s);
        return dispatch_dropping(s, frame, statement);
    }

    // A pass without kept steps: the body not a list (or an empty one), evaluation not normal,
    // or the list new or changed since its steps were made. `here` is the loop's frame.
    [[gnu::noinline]] int run_pass(yy::scanner& s, pcdata& frame, value_ptr& result, std::uintptr_t here) {
        const std::shared_ptr<ast>& body = body_;
        if (!body) {
            // An empty body still honours the stop requests on every pass.
            check_raised_stops(s);
            return 0;
        }
        const nodeType kind = body->kind;
        const bool list = kind == node_cmdlist || kind == node_list || kind == node_runlist;
        if (!normal_node_evaluation() || (list && body->children.empty())) {
            value_ptr v = run_statement(s, frame, body);
            return pass_end(v, result);
        }
        if (!list) {
            if (single_ != body.get()) {
                single_ = body.get();
                single_code_ = may_run_as_code(*body, frame);
                single_field_ = field_copy_form(*body);
            }
            if (single_field_) {
                check_raised_stops(s);
                if (run_field_copy(frame, *body)) return 0;
            }
            if (single_code_) {
                if (run_scalar_assignment(s, frame, *body)) return 0;
                single_code_ = may_run_as_code(*body, frame);
            }
            value_ptr v = run_statement(s, frame, body);
            return pass_end(v, result);
        }
        // The statements run as the list would run them, without the list's result.
        const std::vector<std::shared_ptr<ast>>& children = body->children;
        if (body.get() != stepped_ || !as_made(children))
            make_steps(body.get(), frame);
        // The checks run_statement makes, made here for the first statement, the stack's room
        // from the loop's frame.
        ensure_stack_room_from(here);
        check_raised_stops(s);
        if (steps_.empty()) return 0;
        return run_steps(s, frame, result, children);
    }

    // No body's address (not even a null body's): what stepped_ holds while no steps are kept.
    static const ast* no_steps() { return reinterpret_cast<const ast*>(&no_steps_mark); }
    static constexpr char no_steps_mark = 0;

    // Whether the list's statements are where they were when the steps were made.
    bool as_made(const std::vector<std::shared_ptr<ast>>& children) const {
        return children.data() == made_for_ && children.data() + children.size() == made_end_;
    }

    void keep_lone(const std::vector<std::shared_ptr<ast>>& children, const step& only) {
        lone_ = &children[only.index];
        lone_node_ = only.node;
    }

    void make_steps(const ast* body, pcdata& frame) {
        const std::vector<std::shared_ptr<ast>>& children = body->children;
        steps_.clear();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const std::shared_ptr<ast>& c = children[i];
            // No statement or an empty one yields nothing.
            if (!c || c->kind == node_nop) continue;
            steps_.push_back({i, c.get(), may_run_as_code(*c, frame), field_copy_form(*c)});
        }
        // A list of empty statements keeps no steps: its passes stay on the general path.
        stepped_ = steps_.empty() ? no_steps() : body;
        lone_ = nullptr;
        if (steps_.size() == 1 && !steps_[0].code && !steps_[0].field) keep_lone(children, steps_[0]);
        made_for_ = children.data();
        made_end_ = children.data() + children.size();
    }

    // The rest of the pass from statement `from`, each read from the list as it is now.
    [[gnu::noinline]] int run_as_read(yy::scanner& s, pcdata& frame, value_ptr& result, std::size_t from) {
        stepped_ = no_steps();
        lone_ = nullptr;
        made_for_ = nullptr;
        made_end_ = nullptr;
        const std::shared_ptr<ast>& body = body_;
        for (std::size_t i = from; i < body->children.size(); ++i) {
            const std::shared_ptr<ast>& statement = body->children[i];
            if (!statement || statement->kind == node_nop) continue;
            if (field_copy_form(*statement)) {
                check_stop_requests(s);
                if (run_field_copy(frame, *statement)) continue;
            }
            if (assignment_kind(*statement) && run_scalar_assignment(s, frame, *statement)) continue;
            value_ptr r = run_statement(s, frame, statement);
            if (stops_pass(*r)) return pass_end(r, result);
        }
        return 0;
    }

    const std::shared_ptr<ast>& body_;
    std::vector<step> steps_;
    // The list the steps were made for, and where its statements lay then.
    const ast* stepped_ = no_steps();
    const std::shared_ptr<ast>* made_for_ = nullptr;
    const std::shared_ptr<ast>* made_end_ = nullptr;
    // A list's one statement when no assignment code may run it: its place in the list's storage
    // (read only while as_made holds), else null, and the statement found there.
    const std::shared_ptr<ast>* lone_ = nullptr;
    const ast* lone_node_ = nullptr;
    // A body of one statement, and whether an assignment code may run it.
    const ast* single_ = nullptr;
    bool single_code_ = false;
    bool single_field_ = false;
};

bool is_integer_type(int t) { return t >= ZA_INT8 && t <= ZA_UINT64; }

template <class T>
T first_element(const za_obj& v) {
    switch (v.type()) {
#define ZV_FIRST(CODE, E) \
    case CODE: return static_cast<T>(v.payload<matrix<E>>().data()[0]);
        ZV_FIRST(ZA_INT8, signed char)
        ZV_FIRST(ZA_INT16, short)
        ZV_FIRST(ZA_INT32, int)
        ZV_FIRST(ZA_INT64, long)
        ZV_FIRST(ZA_UINT8, unsigned char)
        ZV_FIRST(ZA_UINT16, unsigned short)
        ZV_FIRST(ZA_UINT32, unsigned int)
        ZV_FIRST(ZA_UINT64, unsigned long)
        ZV_FIRST(ZA_DOUBLE, double)
        ZV_FIRST(ZA_SINGLE, float)
#undef ZV_FIRST
    case ZA_CHAR: return static_cast<T>(static_cast<signed char>(v.payload<matrix<char>>().data()[0]));
    case ZA_COMPLEX_DOUBLE: return static_cast<T>(v.payload<matrix<std::complex<double>>>().data()[0].real());
    case ZA_COMPLEX_SINGLE: return static_cast<T>(v.payload<matrix<std::complex<float>>>().data()[0].real());
    default: return T{};
    }
}

bool is_empty_array(const za_obj& v) {
    switch (v.type()) {
#define ZV_EMPTY(CODE, E) \
    case CODE: return v.payload<matrix<E>>().is_empty();
        ZV_EMPTY(ZA_INT8, signed char)
        ZV_EMPTY(ZA_INT16, short)
        ZV_EMPTY(ZA_INT32, int)
        ZV_EMPTY(ZA_INT64, long)
        ZV_EMPTY(ZA_UINT8, unsigned char)
        ZV_EMPTY(ZA_UINT16, unsigned short)
        ZV_EMPTY(ZA_UINT32, unsigned int)
        ZV_EMPTY(ZA_UINT64, unsigned long)
        ZV_EMPTY(ZA_DOUBLE, double)
        ZV_EMPTY(ZA_SINGLE, float)
        ZV_EMPTY(ZA_CHAR, char)
        ZV_EMPTY(ZA_COMPLEX_DOUBLE, std::complex<double>)
        ZV_EMPTY(ZA_COMPLEX_SINGLE, std::complex<float>)
#undef ZV_EMPTY
    default: return false;
    }
}

// The first element converted to T: integers clamp, floating values must be whole numbers.
template <class T>
T colon_operand(const za_obj& v) {
    if constexpr (std::is_floating_point_v<T>) {
        return first_element<T>(v);
    } else {
        using lim = std::numeric_limits<T>;
        const int t = v.type();
        if (is_integer_type(t) || t == ZA_CHAR) {
            if (t == ZA_UINT64) {
                const auto u = first_element<unsigned long>(v);
                return u > static_cast<unsigned long>(lim::max()) ? lim::max() : static_cast<T>(u);
            }
            const auto x = first_element<long>(v);
        if constexpr (std::is_unsigned_v<T>) {
            if (x < 0) return 0;
        }
        if constexpr (!std::is_same_v<T, unsigned long>) {
            if (x > static_cast<long>(lim::max())) return lim::max();
            if (x < static_cast<long>(lim::min())) return lim::min();
        }
        return static_cast<T>(x);
    }
        const double d = t == ZA_SINGLE || t == ZA_COMPLEX_SINGLE ? first_element<float>(v) : first_element<double>(v);
        if (!std::isfinite(d) || std::trunc(d) != d)
            throw std::invalid_argument(kernel_gettext("与整数或字符交互的双精度类型必须具有整数值。"));
        if (d >= static_cast<double>(lim::max())) return lim::max();
        if (d <= static_cast<double>(lim::min())) return lim::min();
        return static_cast<T>(d);
    }
}

// Out of line, as colon_loop_real.
template <class T, class Pass = T>
[[gnu::noinline]] value_ptr colon_loop_int(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, T start,
                                            T step, T stop) {
    const auto& var = child(*node, 0);
    const auto& body = child(*node, 2);
    assign_loop_value(frame, var, empty_double());
    if (step == 0) return make_void_value();
    // Distances in 128 bits, so that no pass value beyond T's range is ever formed.
    using wide = __int128;
    value_ptr result;
    body_passes passes(body);
    if (step > 0) {
        if (start > stop) return make_void_value();
        for (T v = start;;) {
            assign_loop_scalar<Pass>(frame, var, static_cast<Pass>(v));
            if (int r = passes.run(s, frame, result)) return r == 2 ? result : make_void_value();
            if (static_cast<wide>(stop) - static_cast<wide>(v) < static_cast<wide>(step)) break;
            v = static_cast<T>(v + step);
        }
    } else {
        if (start < stop) return make_void_value();
        // step < 0 only for signed T.
        for (T v = start;;) {
            assign_loop_scalar<Pass>(frame, var, static_cast<Pass>(v));
            if (int r = passes.run(s, frame, result)) return r == 2 ? result : make_void_value();
            if (static_cast<wide>(v) - static_cast<wide>(stop) < -static_cast<wide>(step)) break;
            v = static_cast<T>(v + step);
        }
    }
    return make_void_value();
}

// Double and single ranges: the count from the ratio with one extra pass for rounding at the
// stop; values are i*s + a, in R's precision, assigned as double scalars. Out of line: the
// passes of each range class keep their own registers.
template <class R>
[[gnu::noinline]] value_ptr colon_loop_real(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, R a,
                                             R step, R b) {
    const auto& var = child(*node, 0);
    const auto& body = child(*node, 2);
    assign_loop_value(frame, var, empty_double());
    if (std::isnan(step) || std::isnan(b) || std::isnan(a)) a = std::numeric_limits<R>::quiet_NaN();
    if (step == 0) return make_void_value();
    const R r = (b - a) / step;
    long long count = 0;
    if (std::isnan(r)) {
        a = std::numeric_limits<R>::quiet_NaN();
        count = 1;
    } else if (r > 0 && std::fabs(r) > std::numeric_limits<R>::max()) {
        report_message(frame, node,
                       format_message(kernel_gettext("检查到无限循环，循环次数将被设置为 %lld。"), max_loop_count), true);
        count = max_loop_count;
    } else if (r < 0) {
        return make_void_value();
    } else if (r >= static_cast<R>(9.2e18)) {
        // A finite ratio beyond the count's range: the same cap as an endless range.
        report_message(frame, node,
                       format_message(kernel_gettext("检查到无限循环，循环次数将被设置为 %lld。"), max_loop_count), true);
        count = max_loop_count;
    } else {
        const auto k = static_cast<long long>(std::floor(r));
        const R next = static_cast<R>(k + 1) * step + a;
        const R eps = std::is_same_v<R, float> ? static_cast<R>(1.1920929e-07) : static_cast<R>(2.220446049250313e-16);
        const R tol = std::max(std::fabs(next), std::fabs(b)) * eps;
        count = k + 1 + (std::fabs(b - next) < tol ? 1 : 0);
    }
    value_ptr result;
    body_passes passes(body);
    const scalar_code* code = normal_node_evaluation() ? for_body_code(*node, &frame) : nullptr;
    // While the variable a bind failed at stays unfit, it is looked at again after a gap of passes
    // that doubles up to 64: a body that never binds (a member holding an array) costs no look
    // per pass, and one that comes to bind still runs as a program a few passes later.
    long long next_look = 0, gap = 1;
    for (long long i = 0; i < count; ++i) {
        // Once the body's names are bound (after a pass or two), the passes run as a scalar
        // program until a statement of it needs the general evaluation and they no longer bind.
        if (code && refused_code(*code)) code = nullptr;
        if (code && i >= next_look) {
            if (scalar_run::stays_unfit(*code, frame)) {
                next_look = i + gap;
                gap = std::min<long long>(2 * gap, 64);
            } else if (scalar_run run; normal_node_evaluation() && run.bind_fit(*code, frame)) {
                const scalar_run::pass how = run.run_range(s, frame, result, i, count, static_cast<double>(step),
                                                           static_cast<double>(a), std::is_same_v<R, float>);
                if (how == scalar_run::pass::stop) return result;
                if (how != scalar_run::pass::unbound) return make_void_value();
                gap = 1;
                --i;  // the loop's own step moves on to the next pass
                continue;
            }
        }
        const R v = static_cast<R>(i) * step + a;
        assign_loop_scalar<double>(frame, var, static_cast<double>(v));
        if (int rr = passes.run(s, frame, result)) return rr == 2 ? result : make_void_value();
    }
    return make_void_value();
}

// The range class of start, step, stop; 0 and the message when the operands do not combine.
int range_class(const za_obj& start, const za_obj& step, const za_obj& stop, std::string& error) {
    const int a = start.type(), s = step.type(), b = stop.type();
    if (a == ZA_CHAR || s == ZA_CHAR || b == ZA_CHAR) {
        if (a == ZA_CHAR && b == ZA_CHAR) {
            if (s == ZA_DOUBLE || s == ZA_CHAR) return ZA_CHAR;
            error = kernel_gettext("字符类型只能与字符类型或双精度类型组合。");
        } else {
            error = kernel_gettext("输入为字符类型时，第一个和第三个操作数必须为字符类型。");
        }
        return 0;
    }
    if (a < ZA_INT8 || a > ZA_COMPLEX_SINGLE) {
        error = format_message(kernel_gettext("冒号表达式 ':' 不支持 %s 类型的输入。"), type_str(a));
        return 0;
    }
    int running = a;
    for (int t : {s, b}) {
        if (t == ZA_DOUBLE) continue;
        if (is_integer_type(t)) {
            if (running != t && running != ZA_DOUBLE) {
                error = kernel_gettext("整数只能和相同类型整数或双精度浮点类型结合。");
                return 0;
            }
            running = t;
        } else if (t == ZA_SINGLE || t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE) {
            if (is_integer_type(running)) {
                error = kernel_gettext("整数只能和相同类型整数或双精度浮点类型结合。");
                return 0;
            }
            running = t;
        } else {
            error = format_message(kernel_gettext("colon 不支持 %s 类型的输入。"), type_str(t));
            return 0;
        }
    }
    return running;
}

}  // namespace

value_ptr eval_for_colon(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& start,
                         const value_ptr& step, const value_ptr& stop) {
    std::string error;
    int cls = range_class(*start, *step, *stop, error);
    if (cls == 0) {
        return report_error(frame, node, error);
    }
    if (cls == ZA_COMPLEX_DOUBLE || cls == ZA_COMPLEX_SINGLE) {
        report_message(frame, node, kernel_gettext("for 循环参数必须为实数标量。"), true);
        cls = cls == ZA_COMPLEX_DOUBLE ? ZA_DOUBLE : ZA_SINGLE;
    }
    if (is_empty_array(*start) || is_empty_array(*step) || is_empty_array(*stop)) {
        assign_loop_value(frame, child(*node, 0), empty_double());
        return make_void_value();
    }
    value_ptr r;
    switch (cls) {
#define ZV_INT_LOOP(CODE, T)                                                                         \
    case CODE: {                                                                                     \
        const T a = colon_operand<T>(*start), d = colon_operand<T>(*step), b = colon_operand<T>(*stop); \
        r = colon_loop_int<T>(s, frame, node, a, d, b);                                              \
        break;                                                                                       \
    }
        ZV_INT_LOOP(ZA_INT8, signed char)
        ZV_INT_LOOP(ZA_INT16, short)
        ZV_INT_LOOP(ZA_INT32, int)
        ZV_INT_LOOP(ZA_INT64, long)
        ZV_INT_LOOP(ZA_UINT8, unsigned char)
        ZV_INT_LOOP(ZA_UINT16, unsigned short)
        ZV_INT_LOOP(ZA_UINT32, unsigned int)
        ZV_INT_LOOP(ZA_UINT64, unsigned long)
#undef ZV_INT_LOOP
    case ZA_CHAR: {
        const signed char a = colon_operand<signed char>(*start), d = colon_operand<signed char>(*step),
                          b = colon_operand<signed char>(*stop);
        r = colon_loop_int<signed char, char>(s, frame, node, a, d, b);
        break;
    }
    case ZA_SINGLE:
        r = colon_loop_real<float>(s, frame, node, colon_operand<float>(*start), colon_operand<float>(*step),
                                   colon_operand<float>(*stop));
        break;
    default:
        r = colon_loop_real<double>(s, frame, node, colon_operand<double>(*start), colon_operand<double>(*step),
                                    colon_operand<double>(*stop));
        break;
    }
    if (r->type() == ZA_CONTROL && r->payload<controlType>().code == 3) return r;
    if (r->type() == ZA_ERROR) return r;
    return make_void_value();
}

// An object array steps through its columns (the dims past the first folded into them), each
// taken by indexing, so value and handle classes alike give the loop variable a column of theirs.
value_ptr for_each_object_column(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                                 const value_ptr& range) {
    const std::vector<long>& d =
        range->type() == ZA_CLASS ? range->payload<object>().dim_vec() : range->payload<handle>().dim_vec();
    long columns = 1;
    for (std::size_t k = 1; k < d.size(); ++k) columns *= d[k];
    const auto& var = child(*node, 0);
    const auto& body = child(*node, 2);
    assign_loop_value(frame, var, empty_double());
    static const value_ptr all = std::make_shared<za_obj>(":");
    value_ptr result;
    body_passes passes(body);
    for (long j = 1; j <= columns; ++j) {
        input_values in{range, all, std::make_shared<za_obj>(static_cast<double>(j))};
        output_values out{make_void_value()};
        try {
            invoke_builtin_by_name("block", in, out);
        } catch (const std::exception& e) {
            return report_error(frame, node, zelv::internal::error_text(e));
        }
        assign_kept_value(frame, var, out[0]);
        if (int r = passes.run(s, frame, result)) return r == 2 ? result : make_void_value();
    }
    return make_void_value();
}

value_ptr eval_for_each(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    static const BuiltinFunction init = lookup_internal_function("foreach_init");
    static const BuiltinFunction iterate = lookup_internal_function("foreach_iterate");
    value_ptr range = run_statement(s, frame, child(*node, 1));
    if (is_error(*range)) return range;
    if (is_void(*range)) return make_error_value();
    if ((range->type() == ZA_CLASS || range->type() == ZA_HANDLE) && range->has_payload())
        return for_each_object_column(s, frame, node, range);
    if (!init) throw std::runtime_error(kernel_gettext("内部错误：无法调用内部函数 foreach_init"));
    input_values in{range};
    output_values state{make_void_value(), make_void_value()};
    init(in, state);
    const long long n = state[1]->as_int();
    const auto& var = child(*node, 0);
    const auto& body = child(*node, 2);
    assign_loop_value(frame, var, empty_double());
    input_values iterator{state[0]};
    output_values next{make_void_value()};
    value_ptr result;
    body_passes passes(body);
    for (long long i = 0; i < n; ++i) {
        try {
            if (!iterate) throw std::runtime_error(kernel_gettext("内部错误：无法调用内部函数 foreach_iterate"));
            iterate(iterator, next);
        } catch (const std::exception&) {
            throw std::runtime_error(kernel_gettext("内部错误：无法获取 for 循环变量的值。"));
        }
        // The iterator may reuse its column buffer: the variable gets a private copy.
        auto own = std::make_shared<za_obj>(*next[0]);
        own->copy_on_write(false);
        assign_kept_value(frame, var, own);
        if (int r = passes.run(s, frame, result)) return r == 2 ? result : make_void_value();
    }
    return make_void_value();
}

value_ptr eval_for(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    const auto& range = child(*node, 1);
    if (!range) {
        return report_error(frame, node, kernel_gettext("for 循环的增量表达式无法取值。"));
    }
    if (range->kind != node_colon) return eval_for_each(s, frame, node);
    if (range->children.size() < 2) {
        return report_error(frame, node, kernel_gettext("for 循环的分号表达式非法。"));
    }
    value_ptr start = run_statement(s, frame, range->children[0]);
    if (is_error(*start)) return start;
    value_ptr step, stop;
    if (range->children.size() == 2) {
        stop = run_statement(s, frame, range->children[1]);
        if (is_error(*stop)) return stop;
        static const value_ptr one = std::make_shared<za_obj>(1.0);
        step = one;
    } else {
        stop = run_statement(s, frame, range->children[2]);
        if (is_error(*stop)) return stop;
        step = run_statement(s, frame, range->children[1]);
        if (is_error(*step)) return step;
    }
    if (start->type() == ZA_EXTERN || step->type() == ZA_EXTERN || stop->type() == ZA_EXTERN) {
        output_values out{make_void_value()};
        try {
            input_values in{std::make_shared<za_obj>("colon", ZA_CHAR), start};
            if (range->children.size() > 2) in.push_back(step);
            in.push_back(stop);
            BuiltinFunction feval = find_builtin("feval_overload");
            if (!feval) throw std::runtime_error(kernel_gettext("内部错误：无法调用内置函数 feval_overload"));
            feval(in, out);
        } catch (const std::exception&) {
            return report_error(frame, node, kernel_gettext("for 循环不支持该外部对象。"));
        }
        auto copy = std::make_shared<ast>(*node);
        copy->children[1] = make_value_node(out[0], nullptr);
        copy->children[1]->parent = copy.get();
        struct restore {
            ast* n;
            ~restore() { n->adopt_children(); }
        } keep{node.get()};
        return eval_for_each(s, frame, copy);
    }
    // Void operands have no class: reported by the class rule like any unsupported type.
    return eval_for_colon(s, frame, node, start, step, stop);
}

}  // namespace zelv

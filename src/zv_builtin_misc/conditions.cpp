// The truth of if/while conditions and the case test of switch.
#include "extension_bridge.hpp"
#include "misc_builtins.hpp"
#include "misc_message.hpp"
#include "payload_shape.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/overload_check_failure.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <algorithm>
#include <complex>

namespace zelv::internal::misc {

namespace {

// Looked up on first use; a failed lookup throws and is tried again by the next call.
BuiltinFunction logical_builtin()
{
    static const BuiltinFunction fn = lookup_builtin_function("logical");
    return fn;
}

BuiltinFunction strcmp_builtin()
{
    static const BuiltinFunction fn = lookup_builtin_function("strcmp");
    return fn;
}

BuiltinFunction eq_builtin()
{
    static const BuiltinFunction fn = lookup_builtin_function("eq");
    return fn;
}

template <class T>
bool all_true_sparse(const za_obj& value)
{
    const auto& s = value.payload<sparse_matrix<T>>();
    // Counts the stored entries without reading their values, so each is taken as nonzero. A
    // 2-by-3 matrix needs 6 of them to be true; one without rows or columns is false.
    return s.rows() > 0 && s.cols() > 0 && s.nnz() >= s.rows() * s.cols();
}

bool all_true_sparse_logical(const za_obj& value)
{
    // The default reads the payload as sparse bool, so callers must have made sure that the type
    // is sparse.
    switch (value.type()) {
    case ZA_SPARSE_DOUBLE: return all_true_sparse<double>(value);
    case ZA_SPARSE_SINGLE: return all_true_sparse<float>(value);
    case ZA_SPARSE_COMPLEX_DOUBLE: return all_true_sparse<std::complex<double>>(value);
    case ZA_SPARSE_COMPLEX_SINGLE: return all_true_sparse<std::complex<float>>(value);
    default: return all_true_sparse<bool>(value);
    }
}

// Empty is false; otherwise true when no element is zero.
bool all_true_dense_logical(const matrix<bool>& m)
{
    if (m.size() == 0)
        return false;
    // In one run, find returns the end pointer exactly when no false is present. Other layouts
    // need the iterator below, because a raw pointer would not follow their element order.
    if (m.is_contiguous())
        return std::find(m.data(), m.data() + m.size(), false) == m.data() + m.size();
    for (auto it = m.begin(), end = m.end(); it != end; ++it)
        if (!*it)
            return false;
    return true;
}

bool truth_of_logical_result(const za_obj& r)
{
    if (is_sparse(r.type()))
        return all_true_sparse_logical(r);
    if (r.type() == ZA_LOGICAL)
        return all_true_dense_logical(r.payload<matrix<bool>>());
    // logical() answers nothing else; anything that did get here must at least be a scalar.
    return r.as_bool();
}

bool is_logical_scalar(const za_obj& v)
{
    // The type test must stand first, since the payload may be read as matrix<bool> only for that
    // code.
    return v.type() == ZA_LOGICAL && v.payload<matrix<bool>>().is_scalar();
}

bool extern_condition(const za_obj& condition)
{
    extension_outputs outputs{za_obj::make_void(1)};
    try {
        // Only overload_check_failure is turned into the message below; other exceptions from the
        // overload reach the caller unchanged.
        apply_extension_overload("if", {&condition}, outputs);
    } catch (const overload_check_failure&) {
        arg_error("该外部对象不支持用于 if/while。");
    }
    // The overload fills outputs itself, so the count, the pointer and the type are checked in
    // that order before the value is read.
    if (outputs.size() != 1 || !outputs[0] || !is_logical_scalar(*outputs[0]))
        arg_error("该外部对象不支持用于 if/while。");
    return outputs[0]->payload<matrix<bool>>()[0];
}

bool scalar_comparable(za_type t)
{
    // Judges the type alone; case_matches pairs it with is_scalar_value, which judges the size.
    return is_dense(t) || t == ZA_STRING || t == ZA_HANDLE || is_sparse(t) || is_time_code(t) ||
           t == ZA_CATEGORICAL;
}

// Handles have no payload class yet: a handle value is one object.
bool is_scalar_value(const za_obj& v)
{
    if (v.type() == ZA_HANDLE)
        return true;
    const matrix_base* m = array_payload(v);
    // A null from array_payload counts as not scalar, so such a value is never handed to eq.
    return m && m->is_scalar();
}

bool run_case_comparison(const std::shared_ptr<const za_obj>& s, const std::shared_ptr<const za_obj>& c,
                         BuiltinFunction compare)
{
    builtin_inputs in{s, c};
    builtin_outputs out{std::make_shared<za_obj>()};
    // Stands outside the try on purpose: an invalid_argument thrown by the comparison itself keeps
    // its own message, and only a result that as_bool cannot convert is reported as a non-scalar
    // case result.
    compare(in, out);
    try {
        return out[0]->as_bool();
    } catch (const std::invalid_argument&) {
        arg_error("switch-case 表达式返回结果必须为逻辑类型标量。");
    }
}

bool extern_case_matches(const za_obj& s, const za_obj& c)
{
    extension_outputs outputs{za_obj::make_void(1)};
    try {
        apply_extension_overload("switch", {&s, &c}, outputs);
    } catch (const overload_check_failure&) {
        arg_error("该外部对象不支持用于 switch/case。");
    }
    if (outputs.size() != 1 || !outputs[0] || !is_logical_scalar(*outputs[0]))
        arg_error("该外部对象不支持用于 switch/case。");
    return outputs[0]->as_bool();
}

// Text is a scalar string, an empty char array or a char row. A 1-by-3 char array qualifies, a
// 3-by-1 one does not and falls through to the later tests of case_matches.
bool is_text_switch_value(const za_obj& s)
{
    if (s.type() == ZA_STRING)
        return s.payload<matrix<std::string>>().is_scalar();
    if (s.type() == ZA_CHAR) {
        const auto& m = s.payload<matrix<char>>();
        return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
    }
    return false;
}

bool case_matches(const std::shared_ptr<const za_obj>& s, const std::shared_ptr<const za_obj>& c)
{
    // Looks at the switch value only, so with text there strcmp decides whatever type the case
    // has, even an extern one.
    if (is_text_switch_value(*s))
        return run_case_comparison(s, c, strcmp_builtin());
    // Both sides must pass: a scalar 5 against a 1-by-3 numeric array does not reach eq and, with
    // no extern operand, ends in the error below.
    if (scalar_comparable(s->type()) && is_scalar_value(*s) && scalar_comparable(c->type()) && is_scalar_value(*c))
        return run_case_comparison(s, c, eq_builtin());
    if (s->type() == ZA_EXTERN || c->type() == ZA_EXTERN)
        return extern_case_matches(*s, *c);
    arg_error("switch-case 表达式仅支持标量或字符向量的比较。");
}

}  // namespace

void if_expr(builtin_inputs& in, builtin_outputs& out)
{
    check_counts(in.size(), 1, 1, out.size(), 1, 1);
    bool truth;
    // Extern values never reach logical; their own "if" overload decides.
    if (in[0]->type() == ZA_EXTERN) {
        truth = extern_condition(*in[0]);
    } else {
        // The answer of logical goes into a separate list, so out stays untouched until the truth
        // is known.
        builtin_outputs r{std::make_shared<za_obj>()};
        logical_builtin()(in, r);
        truth = truth_of_logical_result(*r[0]);
    }
    set_output(out, 0, za_obj(truth));
}

void switch_case_match(builtin_inputs& in, builtin_outputs& out)
{
    check_counts(in.size(), 2, 2, out.size(), 1, 1);
    const auto& s = in[0];
    const auto& c = in[1];
    bool matched = false;
    if (c->type() == ZA_CELL) {
        const auto& elems = c->payload<cell_array>().data();
        // Stops at the first match: for 2 against {1, 2, 3} the third element is not compared, so
        // an unsupported type there raises no error. An empty cell runs no comparison and leaves
        // matched false.
        for (long k = 0, n = elems.size(); k < n && !matched; ++k)
            matched = case_matches(s, elems(k));
    } else {
        matched = case_matches(s, c);
    }
    set_output(out, 0, za_obj(matched));
}

}  // namespace zelv::internal::misc

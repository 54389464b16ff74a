/*
 * Settles type mismatches of an indexed assignment by reseating one of the two handles, so that
 * the element kernels meet only pairs they can convert. The entry point lets equal types and
 * deletion markers through first, then refuses NaN for logical targets, then branches on whether
 * the target is dense. Conversions of whole arrays go by name through the builtin registry, except
 * wrapping into cells and scaling to durations, which are done here. Usually the value is
 * replaced; a complex value meeting a real numeric target replaces the target instead.
 */
#include "assign_convert.hpp"

#include <string>
#include <vector>

#include <unicode/timezone.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "../message.hpp"
#include "dense_types.hpp"

namespace zelv::internal {

namespace {

// Calls a builtin of another library by name with the value as its one input.
void convert_with_builtin(const char* name, std::shared_ptr<const za_obj>& value) {
    BuiltinFunction fn = nullptr;
    if (!lookup_shared_function(name, fn) || !fn)
        throw std::runtime_error(msg::format("内置函数 [%s] 未找到。", ("\"" + std::string(name) + "\"").c_str()));
    std::vector<std::shared_ptr<const za_obj>> in{value};
    // The output slot starts as a void object, so a builtin that sets no output leaves the value
    // void, not null.
    std::vector<std::shared_ptr<za_obj>> out{za_obj::make_void()};
    fn(in, out);
    value = out[0];
}

// Each element of a dense or string array in a cell of its own, for cell targets.
template <class T> std::shared_ptr<const za_obj> wrap_elements(const za_obj& v) {
    // The contiguous form makes the linear index k address the same element in the array and in
    // the cell; an empty array gives an empty cell of the same dims.
    const matrix<T> m = v.payload<matrix<T>>().contiguous();
    auto c = std::make_unique<cell_array>(m.dim_vec());
    auto& e = c->data();
    for (long k = 0; k < m.size(); ++k)
        *e[k] = za_obj(static_cast<int>(v.type()), new matrix<T>(std::vector<long>{1, 1}));
    for (long k = 0; k < m.size(); ++k) e[k]->template payload<matrix<T>>()[0] = m.data()[k];
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c.release());
}

void num2cell(std::shared_ptr<const za_obj>& value) {
    const za_obj& v = *value;
    std::shared_ptr<const za_obj> r;
    // The result is collected in r and stored only after the call, because v refers to the object
    // that value may be keeping alive.
    if (with_dense_type(v.type(), [&](auto tag) { r = wrap_elements<typename decltype(tag)::type>(v); })) {
        value = r;
        return;
    }
    if (v.type() == ZA_STRING) {
        value = wrap_elements<std::string>(v);
        return;
    }
    convert_with_builtin("num2cell", value);
}

// Only a double of exactly 0x0 counts; a 1x0 double or an empty char goes through the ordinary
// conversions.
bool is_deletion_marker(const za_obj& v) {
    if (v.type() != ZA_DOUBLE) return false;
    const auto& d = v.payload<matrix<double>>().dim_vec();
    return d.size() == 2 && d[0] == 0 && d[1] == 0;
}

bool same_zone(const datetime& a, const datetime& b) { return display_zone(a) == display_zone(b); }

// Floating values stored into a logical array: a NaN converts to no truth value.
template <class T> bool holds_nan(const T* p, long n) {
    // NaN is the only value that differs from itself, so integers and infinities pass.
    for (long k = 0; k < n; ++k)
        if (p[k] != p[k]) return true;
    return false;
}

void refuse_nan_for_logical(const za_obj& v) {
    bool nan = false;
    switch (v.type()) {
    case ZA_DOUBLE: {
        const matrix<double> m = v.payload<matrix<double>>().contiguous();
        nan = holds_nan(m.data(), m.size());
        break;
    }
    case ZA_SINGLE: {
        const matrix<float> m = v.payload<matrix<float>>().contiguous();
        nan = holds_nan(m.data(), m.size());
        break;
    }
    case ZA_SPARSE_DOUBLE: {
        const auto& m = v.payload<sparse_matrix<double>>();
        // Scans just the stored entries, column by column from jc to jce; entries not stored are
        // zero and cannot be NaN.
        for (long c = 0; c < m.cols() && !nan; ++c) nan = holds_nan(m.pr() + m.jc()[c], m.jce()[c] - m.jc()[c]);
        break;
    }
    case ZA_SPARSE_SINGLE: {
        const auto& m = v.payload<sparse_matrix<float>>();
        for (long c = 0; c < m.cols() && !nan; ++c) nan = holds_nan(m.pr() + m.jc()[c], m.jce()[c] - m.jc()[c]);
        break;
    }
    default: return;
    }
    if (nan) msg::arg_error("无法将 NaN 转换为逻辑值。");
}

}  // namespace

bool is_text_scalar(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() != ZA_CHAR) return false;
    const auto& m = v.payload<matrix<char>>();
    // Emptiness is tested first, so a 0x0 char passes although it has no row.
    return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
}

void convert_for_assignment(std::shared_ptr<za_obj>& target, std::shared_ptr<const za_obj>& value,
                            bool target_defined) {
    const int at = target->type();
    int vt = value->type();
    if (at == vt) {
        // An undefined target has no zone of its own yet, so the zones are compared only when it
        // is defined.
        if (at == ZA_DATETIME && target_defined &&
            !same_zone(target->payload<datetime>(), value->payload<datetime>()))
            msg::arg_error("不能将具有不同时区的日期时间数组进行赋值。");
        return;
    }
    // Must precede the type checks: otherwise a struct or datetime target would refuse the 0x0
    // double that deletes elements.
    if (is_deletion_marker(*value)) return;
    if (at == ZA_LOGICAL || at == ZA_SPARSE_LOGICAL) refuse_nan_for_logical(*value);
    // Captures vt by reference, so after a sparse value is made full the message names its new
    // type. The code behind each call relies on arg_error not returning.
    auto refuse = [&] { msg::arg_error("无法从 %1$s 转换为 %2$s 。", type_str(vt), type_str(at)); };
    if (is_dense_code(at)) {
        if (is_sparse_code(vt)) {
            convert_with_builtin("full", value);
            vt = value->type();
        }
        if (!is_dense_code(vt) && vt != ZA_STRING) refuse();
        if (vt == ZA_COMPLEX_DOUBLE || vt == ZA_COMPLEX_SINGLE) {
            if (at == ZA_COMPLEX_DOUBLE || at == ZA_COMPLEX_SINGLE) return;
            if (at == ZA_CHAR || at == ZA_LOGICAL) refuse();
            // Widening the target keeps the imaginary parts: a single target becomes complex
            // single, a double one complex double, and the value stays as it is.
            target = matrix_numeric_cast(target, at == ZA_SINGLE ? ZA_COMPLEX_SINGLE : ZA_COMPLEX_DOUBLE);
            return;
        }
        if (vt == ZA_STRING) convert_with_builtin(at == ZA_CHAR ? "char" : "str2double", value);
        // Other dense pairs leave unchanged, since the kernel converts them element by element.
        return;
    }
    switch (at) {
    case ZA_STRING:
        if (!is_dense_code(vt)) refuse();
        convert_with_builtin("string", value);
        return;
    case ZA_CELL: num2cell(value); return;
    case ZA_DURATION: {
        // A range test on the type codes, so it depends on the numeric types lying together
        // between ZA_INT8 and ZA_SINGLE.
        if (vt < ZA_INT8 || vt > ZA_SINGLE)
            msg::arg_error("duration 的取下标赋值操作，等号右侧必须为 duration 数组或表示天数的数值数组。");
        // A private copy: the caller's value keeps its days.
        auto d = std::make_shared<za_obj>(*matrix_numeric_cast<ZA_DOUBLE>(value));
        d->copy_on_write(false);
        auto& m = d->payload<matrix<double>>();
        // Days become milliseconds, 24 * 60 * 60 * 1000 per day: 1.5 turns into 129600000.
        for (long k = 0; k < m.size(); ++k) m.data()[k] *= 86400000.0;
        value = d;
        return;
    }
    case ZA_CATEGORICAL:
        if (!is_text_scalar(*value))
            msg::arg_error("categorical 数组赋值的右侧必须为 categorical 或表示类别名称的文本。");
        return;
    case ZA_TABLE:
    case ZA_TIMETABLE:
        if (vt != ZA_CELL && vt != ZA_TABLE && vt != ZA_TIMETABLE)
            msg::arg_error("对某个表赋值的右侧必须为另一个表或元胞数组。");
        if (vt == ZA_CELL) convert_with_builtin("cell2table", value);
        return;
    // These targets take only their own type or a deletion marker, and both have returned above.
    case ZA_STRUCT:
    case ZA_DATETIME:
    case ZA_CALENDAR_DURATION: refuse();
    default: return;
    }
}

}  // namespace zelv::internal

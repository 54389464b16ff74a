// disp, its two-value overload, and doc.
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/overload_check_failure.hpp>

#include "fs_builtins.hpp"

namespace zelv::fs {

namespace {

// Prints values to the console. Text is written as it is with a newline, other values go through
// the console formatter, and the one-value form skips empty ones while the two-value form prints
// both without that test. doc checks its optional name and passes it on as a query.
constexpr long flush_threshold = 1048576;

void show(const za_obj& value) { internal::obj2console_safe<1>(value, window_width(), flush_threshold); }

// Class objects and timetables are judged by their dimensions, so a 0-by-3 one shows nothing. If
// reading the dimensions throws, the answer is false and the value still goes to show.
bool shows_nothing(const std::shared_ptr<const za_obj>& value) {
    switch (value->type()) {
        case ZA_CLASS:
        case ZA_TIMETABLE:
            try {
                for (long d : internal::getDimVec(value))
                    if (d == 0) return true;
            } catch (const std::exception&) {
            }
            return false;
        default: return internal::is_empty(*value);
    }
}

}  // namespace

void builtin_disp(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_no_result(out);
    const za_obj& v = *in[0];
    // Text returns before the emptiness test, so an empty text still prints its newline.
    if (is_text_arg(v)) {
        write_to_cout_flush(v.as_string() + "\n");
        return;
    }
    if (shows_nothing(in[0])) return;
    show(v);
}

void builtin_extra_disp(inputs_t& in, outputs_t& out) {
    if (in.size() != 2) {
        if (declines_quietly(&in)) return;
        return_overload_check_fail_msg(tr("需要有两个输入参数"));
    }
    if (out.empty() || !is_no_result(out[0])) arg_error("输出参数过多。");
    show(*in[0]);
    show(*in[1]);
}

void builtin_doc(inputs_t& in, outputs_t& out) {
    check_inputs(in, 0, 1);
    check_no_result(out);
    std::string name;
    if (!in.empty()) {
        if (!is_text_arg(*in[0])) arg_error("输入的 name 参数必须为字符向量或字符串标量。");
        name = in[0]->as_string();
    }
    // Without an argument the query receives an empty string, not a null pointer.
    global::K2FQuery_fwd("doc", const_cast<char*>(name.c_str()));
}

}  // namespace zelv::fs

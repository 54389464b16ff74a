/*
 * Prepares a duration constructor's arguments. in_args_check classifies the input as text,
 * duration or numbers, parses the options behind it and has check_name_value_input judge their
 * combination. duration_type_trans then replaces the inputs by double or string arrays, and
 * calc_out_dims derives the result size from them. That order matters, because calc_out_dims
 * recognizes text only as a string array, which cell and char inputs become in the conversion.
 */
#include <zelvara/zv_builtin_base/duration_args.hpp>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "args/payload_access.hpp"
#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv {

namespace {

namespace msg = internal::msg;

constexpr const char* error_a =
    "数值输入数据必须为包含三列的矩阵，或者为三个或四个单独的数值数组。\n 您也可以根据单个数值数组使用 "
    "YEARS、DAYS、HOURS、MINUTES 或 SECONDS 函数创建期间值。";

bool is_numeric(int t) { return t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE; }
// Two is left out, so a count of numeric inputs cannot be confused with kind 2, the duration
// array.
bool one_three_four(unsigned long n) { return n == 1 || n == 3 || n == 4; }

}  // namespace

unsigned long get_continuous_numeric_input(const duration_args& args) {
    unsigned long n = 0;
    while (n < args.size() && is_real_numeric(args[n]->type())) ++n;
    return n;
}

unsigned long in_args_check(duration_args& args, std::string& format, std::string& input_format) {
    constexpr const char* bad_first =
        "输入数据必须为数值，或者为包含持续时间文本的字符向量、元胞数组或字符串数组。";
    if (args.empty()) msg::arg_error(bad_first);
    const int first = args[0]->type();
    const bool text = internal::isCharArrayOrStringArrayOrCharCellArray(args[0]);
    if (first != ZA_DURATION && !is_numeric(first) && !text) msg::arg_error(bad_first);

    internal::NameValueParser parser;
    parser.add_string_option("Format", "hh:mm:ss");
    parser.add_string_option("InputFormat", "");

    unsigned long kind, start;
    // start is the index of the first option: text and duration input take up one argument,
    // numeric input takes up n.
    if (first == ZA_DURATION) {
        kind = 2;
        start = 1;
    } else if (text) {
        kind = 0;
        start = 1;
    } else {
        const unsigned long n = get_continuous_numeric_input(args);
        // Walks back from the end over text scalars to separate options from inputs. For (1, 2, 3,
        // 'Format', 'hh:mm') n is 3 and last stops at 2, leaving three positional arguments. For
        // (1, 2, 3, 'Format', 5) the final number stops the walk at once, so five arguments count
        // as positional and are refused.
        long last = static_cast<long>(args.size()) - 1;
        while (last >= static_cast<long>(n) && internal::is_text_scalar(*args[static_cast<size_t>(last)])) --last;
        if (last < static_cast<long>(n)) last = static_cast<long>(n) - 1;
        const unsigned long positional = static_cast<unsigned long>(last + 1);
        if (!one_three_four(positional)) msg::arg_error(error_a);
        // What follows the positional arguments has to be name and value pairs.
        if ((args.size() - positional) % 2 != 0) msg::arg_error("参数的数目不正确。");
        bool complex = false;
        // Looks at what lies between the leading real numbers and the options. A complex number
        // there is numeric but not real, so it gets its own message after the loop; any other type
        // is refused at once.
        for (long i = static_cast<long>(n); i <= last; ++i) {
            const int t = args[static_cast<size_t>(i)]->type();
            if (!is_numeric(t)) msg::arg_error(error_a);
            complex = complex || t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE;
        }
        if (complex) msg::arg_error("数值输入数据必须为实数。");
        if (!one_three_four(n)) msg::arg_error(error_a);
        kind = start = n;
    }
    auto result = parser.parse(args, static_cast<long>(start));
    format = std::get<std::string>(result["Format"]);
    input_format = std::get<std::string>(result["InputFormat"]);
    std::string message;
    // The check reports through message instead of raising, and the failure becomes an exception
    // here.
    if (!check_name_value_input(args, kind, format, input_format, message, parser))
        throw std::invalid_argument(message);
    return kind;
}

bool check_name_value_input(const duration_args& args, unsigned long kind, const std::string& format,
                            const std::string& input_format, std::string& message,
                            internal::NameValueParser& parser) {
    if (format.empty()) {
        message = msg::tr("显示格式 '' 无效。");
        return false;
    }
    // An omitted InputFormat and one given as '' both arrive as empty text; only the parser can
    // tell them apart.
    const bool input_format_given = !parser.is_default_value("InputFormat");
    if (kind == 0) {
        // For text input, leaving the option out is fine, but giving it as empty text is an error.
        if (!input_format.empty() || !input_format_given) return true;
        message = msg::tr("持续时间的 InputFormat 必须为字符向量或字符串标量。");
        return false;
    }
    if (kind == 2) {
        if (!input_format_given) return true;
        message = msg::tr("输入为 duration 数组时，不能指定 'InputFormat' 键值对组参数。");
        return false;
    }
    // For numeric input the option is not an error: a warning is written and the check still
    // succeeds.
    if (kind < args.size() && input_format_given)
        write_to_cout_flush(
            msg::tr("警告: 根据非文本数据创建持续时间数组时，'InputFormat' 参数不起任何作用,它将被忽略。\n"));
    return true;
}

// Replaces the pointers in args and leaves the objects they pointed to alone. With count above 1
// the counted arguments must already be known to be numeric, since the cast returns nullptr for a
// type it does not handle.
void duration_type_trans(duration_args& args, unsigned long count) {
    if (count > 1) {
        for (unsigned long i = 0; i < count && i < args.size(); ++i)
            args[i] = internal::matrix_numeric_cast<ZA_DOUBLE>(args[i]);
        return;
    }
    // A count of 0 or 1 means a single input, whose own type decides the conversion. String arrays
    // and durations match no branch and stay as they are.
    if (args.empty()) return;
    const int t = args[0]->type();
    if (is_real_numeric(t))
        args[0] = internal::matrix_numeric_cast<ZA_DOUBLE>(args[0]);
    else if (t == ZA_CELL)
        args[0] = internal::cell_as_string_mat(args[0]);
    else if (t == ZA_CHAR)
        args[0] = internal::char_as_string_mat(args[0]);
}

// Needs at least one argument when count is below 2, as args[0] is read without a check.
std::vector<long> calc_out_dims(const duration_args& args, unsigned long count) {
    if (count < 2) {
        if (args[0]->type() == ZA_STRING) return internal::getDimVec(args[0]);
        const matrix_base* m = internal::matrix_payload(*args[0]);
        if (!m || m->cols() != 3) msg::arg_error(error_a);
        // The three columns collapse into one value per row, and higher dimensions are kept: 5x3
        // gives 5x1, and 5x3x2 gives 5x1x2.
        std::vector<long> dims = m->dim_vec();
        dims[1] = 1;
        return dims;
    }
    std::vector<long> result;
    bool set = false;
    for (unsigned long i = 0; i < count && i < args.size(); ++i) {
        const matrix_base* m = internal::matrix_payload(*args[i]);
        // Scalars fit any size and are passed over; the first other array sets the size that the
        // rest must equal. Sizes 1x1, 2x3 and 2x3 give 2x3.
        if (m && m->is_scalar()) continue;
        std::vector<long> d = internal::getDimVec(args[i]);
        if (!set) {
            result = std::move(d);
            set = true;
        } else if (d != result) {
            msg::arg_error("数值输入数据数组的大小必须相同，或者它们中的任何一个可以为标量。");
        }
    }
    // With scalars alone no size was ever set, and the result is 1x1.
    return set ? result : std::vector<long>{1, 1};
}

}  // namespace zelv

// compose: the values of data arrays placed into format texts, one text per result element.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string_view>
#include <type_traits>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>

#include "numtext.hpp"
#include "one_conversion.hpp"

namespace zelv::internal {

const char* const k_compose_help =
    "\n"
    "compose 将数据格式化为多个字符串。\n"
    "\n"
    "    str = compose(txt) 转换 txt 每个元素中的转义序列（如 \\n、\\t）。\n"
    "    str = compose(formatSpec, A) 按列将 A 的值填入 formatSpec 的转换运算符，返回文本数组。\n"
    "    str = compose(formatSpec, A1, ..., AN) 依次使用多个数组；前一数组用过的转换运算符\n"
    "    不再供后面的数组使用。\n"
    "    formatSpec 为字符串数组时结果为字符串数组，否则为字符向量元胞数组。\n"
    "\n"
    "示例：\n"
    "    compose(\"%d squared is %d\", [1 2 3; 1 4 9]')\n";

namespace numtext {

namespace {

// Conversion classes by the za_type code of the value class they format in.
enum compose_class : int { literal = 0, as_int64 = ZA_INT64, as_uint64 = ZA_UINT64, as_double = ZA_DOUBLE,
                           as_char = ZA_CHAR, as_text = ZA_STRING };

// One piece of a split format: plain text, or one conversion that takes one value. Joining the
// text of a format's segments gives the format back, which is how unfilled conversions can stay as
// written.
struct compose_segment {
    std::string text;
    // literal also marks a conversion whose percent sign is escaped, so it never takes a value.
    int cls = literal;
    // The integer conversions with a 64-bit length modifier ("%5d" as "%5ld").
    std::string wide;
    // A width or precision beyond what the formatter is given.
    bool too_large = false;
};

using segment_list = std::vector<compose_segment>;

// conversion_at admits only the letters cdeEfgGiosuxX, so the default branch is reached by e, E,
// f, g and G alone.
int class_of_letter(char c) {
    switch (c) {
        case 'd': case 'i': return as_int64;
        case 'u': case 'o': case 'x': case 'X': return as_uint64;
        case 'c': return as_char;
        case 's': return as_text;
        default: return as_double;
    }
}

// Turns escapes into bytes in a single pass, before the format is split into segments. An escape
// letter outside the list is an error, not kept text.
std::string convert_compose_escapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A lone backslash at the very end has no letter to pair with and is kept as it is.
        if (c != '\\' || i + 1 == text.size()) {
            out.push_back(c);
            continue;
        }
        const char e = text[++i];
        switch (e) {
            case '0': out.push_back(' '); break;
            // Both backslashes are kept here because collapse_doubled_marks folds the pair later.
            // Folding it now would let a remaining backslash pair up with a neighbour in that
            // later step.
            case '\\': out += "\\\\"; break;
            case 'a': out.push_back('\a'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'v': out.push_back('\v'); break;
            default: msg::arg_error("转义字符 '\\%c' 无效。有关支持的特殊字符，请参阅帮助文档。", e);
        }
    }
    return out;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the conversion "%[-+ 0#]*\d*\.?\d*[cdeEfgGiosuxX]" at the "%" at p, 0 when none.
// Each part takes its longest run: no shorter run leaves a conversion letter behind it.
std::size_t conversion_at(const std::string& t, std::size_t p) {
    // For "%5.2f" at p = 0, i stops at the f, index 4, and the length returned is 5.
    const std::size_t n = t.size();
    std::size_t i = p + 1;
    while (i < n && std::strchr("-+ 0#", t[i]) && t[i] != '\0') ++i;
    while (i < n && is_digit(t[i])) ++i;
    // The point needs no digits on either side, so "%.f" is a conversion too.
    if (i < n && t[i] == '.') ++i;
    while (i < n && is_digit(t[i])) ++i;
    // std::strchr also finds the terminating zero of its search set, so a zero byte inside the
    // text must be ruled out separately or it would pass as a conversion letter.
    if (i >= n || t[i] == '\0' || !std::strchr("cdeEfgGiosuxX", t[i])) return 0;
    return i + 1 - p;
}

// Walks the percent signs left to right and cuts the format around each conversion. count is only
// incremented, so the caller must pass it in as 0.
segment_list split_compose_format(const std::string& t, long& count) {
    segment_list segs;
    std::size_t off = 0;
    for (std::size_t p = t.find('%'); p != std::string::npos; p = t.find('%', p)) {
        const std::size_t len = conversion_at(t, p);
        // This percent sign starts no conversion. The search goes on one byte later, and the byte
        // stays in the literal text that began at off.
        if (len == 0) {
            ++p;
            continue;
        }
        if (p > off) segs.push_back({t.substr(off, p - off), literal, {}});
        std::size_t run = 0;
        // Counts the unbroken run of percent signs ending at p. An odd run leaves this one active;
        // an even run means it is escaped. In "%%d" the second sign matches "%d" with a run of 2,
        // so the pieces "%" and "%d" are both literal and later collapse to "%d".
        for (std::size_t q = p + 1; q > 0 && t[q - 1] == '%'; --q) ++run;
        compose_segment s{t.substr(p, len), literal, {}};
        if (run % 2 == 1) {
            s.cls = class_of_letter(s.text.back());
            // The excess is only recorded here. The error is raised when a value is placed, so a
            // format used without data is not rejected for it.
            s.too_large = fields_too_large(s.text);
            if (s.cls == as_int64 || s.cls == as_uint64) {
                s.wide = s.text;
                // format_number passes long and unsigned long, so the length modifier must go
                // directly before the conversion letter to match the argument type.
                s.wide.insert(s.wide.size() - 1, "l");
            }
            ++count;
        }
        segs.push_back(std::move(s));
        off = p + len;
        p = off;
    }
    if (off < t.size()) segs.push_back({t.substr(off), literal, {}});
    return segs;
}

// "%%" as "%" and "\\" as "\", pairs taken left to right.
void collapse_doubled_marks(std::string& t) {
    // Most of the work is avoided for texts without either mark, which stay untouched and are not
    // copied.
    if (std::none_of(t.begin(), t.end(), [](char c) { return c == '%' || c == '\\'; })) return;
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        out.push_back(t[i]);
        // Skipping the partner consumes the pair, so an odd run keeps its last mark: three percent
        // signs become two.
        if ((t[i] == '%' || t[i] == '\\') && i + 1 < t.size() && t[i + 1] == t[i]) ++i;
    }
    t = std::move(out);
}


// A number under a conversion: the conversion when the value fits its class, else "%e".
void format_number(std::string& out, const compose_segment& s, double x) {
    if (s.too_large) msg::arg_error("格式无效。");
    // NaN and infinities are not whole, so the integer and character classes below never cast
    // them.
    const bool whole = std::isfinite(x) && x == std::trunc(x);
    switch (s.cls) {
        case as_int64:
            // The upper bound is 2^63, which long cannot hold, so it is excluded while -2^63 is
            // allowed. The test must precede the cast, which is undefined out of range. A value of
            // 2.5 under "%d" fails it and is written with "%e" as 2.500000e+00.
            if (whole && x >= -9223372036854775808.0 && x < 9223372036854775808.0)
                return append_one(out, s.wide, static_cast<long>(x));
            break;
        case as_uint64:
            // The same scheme with 2^64 excluded. Negative values do not wrap around: -1 goes to
            // the "%e" fallback.
            if (whole && x >= 0 && x < 18446744073709551616.0)
                return append_one(out, s.wide, static_cast<unsigned long>(x));
            break;
        case as_double:
            if (std::isfinite(x)) return append_one(out, s.text, x);
            break;
        case as_char:
            // Only values in the signed char range become a character: 65 gives A, while 200 falls
            // back to 2.000000e+02.
            if (whole && x >= -128 && x <= 127) return append_one(out, s.text, static_cast<int>(static_cast<signed char>(x)));
            break;
        default:
            // A number under "%s" is treated as a one-character string, so width and precision
            // still apply to it. The value 0 yields an empty string because it is itself the
            // terminator.
            if (whole && x >= -128 && x <= 127) {
                const char text[2] = {static_cast<char>(static_cast<signed char>(x)), '\0'};
                return append_one(out, s.text, static_cast<const char*>(text));
            }
    }
    // The fallback drops the flags, width and precision of the written conversion.
    append_one(out, "%e", x);
}

// Places a string element. Only "%s" and "%c" accept one, and "%s" reads it through c_str, so the
// text ends at its first zero byte.
void format_string(std::string& out, const compose_segment& s, const std::string& t) {
    if (s.too_large) msg::arg_error("格式无效。");
    if (s.cls == as_text) return append_one(out, s.text, t.c_str());
    if (s.cls == as_char) {
        // The size is counted in bytes, so an empty text and a character stored in several bytes
        // are both refused.
        if (t.size() != 1) msg::arg_error("无法将 'string' 元素转换为恰好是一个 'char' 类型的元素。");
        return append_one(out, s.text, static_cast<int>(t[0]));
    }
    // type_str can name the class directly because the compose_class values are za_type codes.
    msg::arg_error("无法从 '%1$s' 转换为 '%2$s'", "string", type_str(s.cls));
}

// From this many texts of one data argument on, the team makes them.
constexpr long compose_team_elements = 1L << 14;

// The char row of a text up to its first zero byte, as the string-to-cell conversion makes it.
std::shared_ptr<za_obj> text_as_char_row(const std::string& text) {
    return make_char_row(std::string_view(text.c_str(), std::strlen(text.c_str())));
}

// Reduces a non-string element to the double that format_number tests. Complex values lose their
// imaginary part, and char bytes are read as signed, so byte 0xC8 becomes -56 and stays within the
// range accepted for characters.
template <class T>
double number_of(const T& x) {
    if constexpr (is_complex<T>::value) return static_cast<double>(x.real());
    else if constexpr (std::is_same_v<T, char>) return static_cast<double>(static_cast<signed char>(x));
    else return static_cast<double>(x);
}

// Shared progress of one call. It outlives the pass over a single data argument, so the next
// argument resumes in each element where the previous one stopped.
struct compose_state {
    matrix<std::string>* result = nullptr;
    // For each result element, the index of its next segment to place; all start at 0.
    std::vector<std::uint64_t> counters;
    // One list per format element in column-major order, fr rows by fc columns.
    const std::vector<segment_list>* segments = nullptr;
    long fr = 1, fc = 1;
};

// Places one data argument: every result element takes its pending segments, conversions
// filled from the argument's columns (from column 0, or from col * R in last-argument mode).
// With finish given, the argument is the only one: each element's text is built in one buffer
// and handed to finish(e, text) once placed, instead of being kept in the result.
// The elements placed are those of [first, last), all of them when last is negative.
template <class T, class Finish = std::nullptr_t>
void apply_compose_argument(const matrix<T>& data, compose_state& st, long per_repetition, bool last_mode,
                            Finish finish = nullptr, long first = 0, long last = -1) {
    constexpr bool direct = !std::is_same_v<Finish, std::nullptr_t>;
    matrix<std::string>& res = *st.result;
    // rows comes from the whole result even when only a block is placed, since e is a linear index
    // into the whole result.
    const long rows = res.rows(), total = last < 0 ? res.size() : last;
    std::string buffer;
    // Of an array with more dimensions only the first page is read.
    const long dr = data.rows(), dc = data.cols();
    const T* d = data.data();
    std::string* texts = res.data();
    for (long e = first; e < total; ++e) {
        const long row = e % rows, col = e / rows;
        // Picks the format element for this result element. A row or column beyond the format's
        // extent falls back to 0, which is how a single format row or column serves the entire
        // result.
        const long fe = (row < st.fr ? row : 0) + (col < st.fc ? col * st.fr : 0);
        const segment_list& segs = (*st.segments)[static_cast<std::size_t>(fe)];
        // In last-argument mode each result column starts at its own group of data columns: with
        // two conversions per repetition, result column 1 starts at data column 2.
        long j = last_mode ? col * per_repetition : 0;
        // Data with a single row is reused for every result row.
        const long drow = row < dr ? row : 0;
        // A reference, so progress is kept for the next argument. Parallel blocks share no e and
        // therefore no counter.
        std::uint64_t& k = st.counters[static_cast<std::size_t>(e)];
        std::string& out = direct ? buffer : texts[e];
        if constexpr (direct) buffer.clear();
        for (; k < segs.size(); ++k) {
            const compose_segment& s = segs[k];
            if (s.cls == literal) {
                out += s.text;
            } else if (j < dc) {
                // Elements are read by column-major offset from the raw pointer, so the matrix
                // must be stored without gaps.
                const T& x = d[drow + dr * j];
                if constexpr (std::is_same_v<T, std::string>) format_string(out, s, x);
                else format_number(out, s, number_of(x));
                ++j;
            } else if (last_mode) {
                // The data is used up and no argument follows, so the conversion is written out
                // and the literals after it still get their place.
                out += s.text;
            } else {
                // Stopping without advancing k leaves this conversion for the next argument.
                break;
            }
        }
        if constexpr (direct) {
            // Conversions that got no value stay as written.
            for (; k < segs.size(); ++k) out += segs[k].text;
            finish(e, out);
        }
    }
}

bool is_data_class(int t) { return (t >= ZA_INT8 && t <= ZA_CHAR) || t == ZA_STRING; }

void check_data_class(const za_obj& v) {
    if (!is_data_class(v.type())) msg::arg_error("不支持 '%s' 类型的输入。", type_str(v.type()));
}

// Widens the running row count. A count of 1 takes on dr; after that an argument must have the
// same number of rows or just one. Starting from 1, arguments of 3 and 1 rows give 3, and a
// further one of 2 rows is an error.
void apply_rows_rule(long& rows, long dr) {
    if (rows == 1) rows = dr;
    else if (dr != rows && dr != 1) msg::arg_error("矩阵维度必须一致。");
}

}  // namespace

}  // namespace numtext

void builtin_compose(numtext_inputs& in, numtext_outputs& out) {
    using namespace numtext;
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    std::shared_ptr<const za_obj> format = in[0];
    // Taken before the cell conversion below, so a cell format still returns a cell although it is
    // processed as a string matrix.
    const bool string_format = format->type() == ZA_STRING;
    if (!string_format) {
        if (format->type() == ZA_CELL && format->is_cell_of_char_vector()) format = cell_as_string_mat(format);
        else if (!(format->type() == ZA_CHAR && format->is_char_vector())) msg::arg_error("第一个参数必须为文本。");
    }
    const bool char_format = format->type() == ZA_CHAR;

    auto result_value = std::make_shared<za_obj>(ZA_STRING, new matrix<std::string>(1, 1));
    // First holds the format texts with escapes converted, which are the answer when no data is
    // given. With data it is cleared and resized.
    matrix<std::string>& result = result_value->payload<matrix<std::string>>();
    std::vector<segment_list> segments;
    long n_ops = 0, fr = 1, fc = 1;
    if (char_format) {
        const std::string text = convert_compose_escapes(format->as_string());
        segments.push_back(split_compose_format(text, n_ops));
        result.data()[0] = text;
    } else {
        const auto& f = format->payload<matrix<std::string>>();
        // The loop below indexes data() linearly, so a matrix with gaps is copied into contiguous
        // form first.
        const matrix<std::string> fm = f.is_contiguous() ? f : f.contiguous();
        fr = fm.rows();
        fc = fm.cols();
        result.resize(fm.dim_vec());
        for (long i = 0; i < fm.size(); ++i) {
            long count = 0;
            const std::string text = convert_compose_escapes(fm.data()[i]);
            segments.push_back(split_compose_format(text, count));
            if (i == 0) n_ops = count;
            else if (count != n_ops)
                msg::arg_error(
                    "第 %1$d 个格式转换符中包含 %2$d 个转换运算符，而前面的元素具有 %3$d 个。所有元素必须包含相同的转换运算符。",
                    static_cast<int>(i + 1), static_cast<int>(count), static_cast<int>(n_ops));
            result.data()[i] = text;
        }
    }
    auto store = [&](std::shared_ptr<za_obj> value) {
        out[0] = string_format ? std::move(value) : string_mat_as_cell(value);
    };
    if (in.size() == 1) {
        // Doubled marks are folded only when the format has no conversion: "100%%" becomes "100%",
        // while "%d%%" is returned with both signs so that it is still usable as a format.
        if (n_ops == 0)
            for (long i = 0; i < result.size(); ++i) collapse_doubled_marks(result.data()[i]);
        store(result_value);
        return;
    }
    if (n_ops == 0) msg::arg_error("数据参数的格式必须具有足够的转换运算符。");
    long rows = fr, used = 0;
    const std::size_t last = in.size() - 1;
    for (std::size_t a = 1; a < last; ++a) {
        const za_obj& v = *in[a];
        check_data_class(v);
        // An empty argument before the last ends the call with an empty result, and the arguments
        // after it are not examined. Only a single format text allows this.
        if (is_empty(*in[a])) {
            if (!(char_format || format->payload<matrix<std::string>>().is_scalar())) msg::arg_error("矩阵维度必须一致。");
            out[0] = string_format ? std::make_shared<za_obj>(ZA_STRING, new matrix<std::string>(0, 0))
                                   : std::make_shared<za_obj>(ZA_CELL, nullptr);
            return;
        }
        const std::vector<long> dims = getDimVec(in[a]);
        apply_rows_rule(rows, dims[0]);
        used += dims[1];
        // At least one conversion must remain for the last argument. This keeps per at 1 or more,
        // so the division by it below cannot fail.
        if (used >= n_ops) msg::arg_error("数据参数的格式必须具有足够的转换运算符。");
    }
    check_data_class(*in[last]);
    const std::vector<long> dims = getDimVec(in[last]);
    apply_rows_rule(rows, dims[0]);
    const long per = n_ops - used, c = dims[1];
    long ncol = 0;
    bool repeat = false;
    if (fc == 1) {
        // Rounds up, so a partly filled group gets its own column. "%d-%d" with five data columns
        // gives per = 2 and ncol = 3, and the third text ends as the fifth value followed by
        // "-%d".
        ncol = c == 0 ? 0 : (c + per - 1) / per;
        repeat = !(c == per || (last == 1 && c <= n_ops));
    } else {
        ncol = fc;
        // With several format columns the result width is fixed. For fc = 3 and per = 2, one or
        // two data columns are shared by all result columns, five or six are split between them,
        // and three or four are refused because a whole result column would get nothing.
        if (c > fc * per) msg::arg_error("矩阵维度必须一致。");
        if (c <= per) repeat = false;
        else if ((fc - 1) * per < c) repeat = true;
        else msg::arg_error("矩阵维度必须一致。");
    }
    // Removes the format texts; otherwise the placed segments would be appended to them.
    result.clear();
    result.resize(std::vector<long>{rows, ncol});
    compose_state st;
    st.result = &result;
    st.counters.assign(static_cast<std::size_t>(result.size()), 0);
    st.segments = &segments;
    st.fr = fr;
    st.fc = fc;
    if (!string_format && last == 1) {
        // One data argument: each text goes to its cell as soon as it is made. Many texts are
        // made by the team, a block of elements per thread; a failure drops the result, and the
        // first block's failure is the one the elements in order would have met first.
        auto cells = std::make_shared<za_obj>(ZA_CELL, new cell_array(result.dim_vec()));
        // The threads write through this raw pointer, each to its own elements, so the cell array
        // must not be resized while they run.
        std::shared_ptr<za_obj>* slots = cells->payload<cell_array>().data().data();
        auto finish = [slots](long e, std::string& text) {
            collapse_doubled_marks(text);
            slots[e] = text_as_char_row(text);
        };
        const long total = result.size();
        const int team = total >= compose_team_elements ? omp_get_max_threads() : 1;
        with_dense(*in[1], [&](const auto& m) {
            if (team <= 1) {
                apply_compose_argument(m, st, per, repeat, finish);
                return 0;
            }
            // An exception may not leave an OpenMP parallel region, so each thread parks its own
            // here and the first one in thread order is rethrown afterwards.
            std::vector<std::exception_ptr> failure(static_cast<std::size_t>(team));
#pragma omp parallel num_threads(team)
            {
                // The runtime may supply fewer threads than requested, so the blocks are computed
                // from the actual team size. Slots of threads that do not exist stay null.
                const long t = omp_get_thread_num(), n = omp_get_num_threads();
                try {
                    // The first total % n blocks get one extra element. With total 16386 and four
                    // threads the blocks start at 0, 4097, 8194 and 12290, without gaps or
                    // overlap.
                    apply_compose_argument(m, st, per, repeat, finish, total / n * t + std::min(t, total % n),
                                           total / n * (t + 1) + std::min(t + 1, total % n));
                } catch (...) {
                    failure[static_cast<std::size_t>(t)] = std::current_exception();
                }
            }
            for (const std::exception_ptr& f : failure)
                if (f) std::rethrow_exception(f);
            return 0;
        });
        out[0] = std::move(cells);
        return;
    }
    // The order matters: the counters left by one argument decide which conversions the next one
    // fills.
    for (std::size_t a = 1; a <= last; ++a) {
        const bool last_mode = repeat && a == last;
        with_dense(*in[a], [&](const auto& m) {
            apply_compose_argument(m, st, per, last_mode);
            return 0;
        });
    }
    if (!repeat) {
        // Conversions that got no value stay as written.
        for (long e = 0; e < result.size(); ++e) {
            const long row = e % rows, col = e / rows;
            // Must select the same format element as apply_compose_argument, since the counter is
            // an index into that element's segment list.
            const long fe = (row < fr ? row : 0) + (col < fc ? col * fr : 0);
            const segment_list& segs = segments[static_cast<std::size_t>(fe)];
            for (std::size_t k = st.counters[static_cast<std::size_t>(e)]; k < segs.size(); ++k)
                result.data()[e] += segs[k].text;
        }
    }
    // Folding waits until the whole text is joined, because the split can put the two halves of a
    // doubled mark into different segments.
    for (long i = 0; i < result.size(); ++i) collapse_doubled_marks(result.data()[i]);
    store(result_value);
}

}  // namespace zelv::internal

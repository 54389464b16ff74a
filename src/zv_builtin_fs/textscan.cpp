// textscan: a format applied again and again to a text or the rest of a file, one column of
// the result per stored field.
#include <cmath>
#include <complex>
#include <optional>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "file_io_builtins.hpp"
#include "open_file_table.hpp"
#include "scan_engine.hpp"
#include "textscan.hpp"

namespace zelv::fs {

namespace {

bool is_integer_field(int type) { return type >= 1 && type <= 8; }
// 11 and 12 count too: a field that turned complex still goes to readFloatField on later cycles.
bool is_float_field(int type) { return type >= 9 && type <= 12; }

// The text of input 1 and, for a file, its stream.
std::string textscan_source(const za_obj& v, std::FILE*& stream) {
    stream = nullptr;
    if (v.type() == ZA_STRING) {
        if (v.payload<matrix<std::string>>().size() != 1)
            arg_error("第一个输入项必须为有效的文件 ID 或非空的字符向量。");
        return v.payload<matrix<std::string>>().contiguous()[0];
    }
    if (v.type() == ZA_CHAR) {
        const auto c = v.payload<matrix<char>>().contiguous();
        if (c.size() == 0) arg_error("第一个输入项不能为空。应为非空文本或有效的文件 ID。");
        return std::string(c.data(), static_cast<std::size_t>(c.size()));
    }
    if (!is_real_numeric(v.type())) arg_error("第一个输入项必须为有效的文件 ID 或非空的字符向量。");
    stream = openStream(v);
    if (!stream) arg_error("文件标识符无效。使用 fopen 生成有效的文件标识符。");
    return readRest(stream);
}

// N: no limit (-1) for a negative, NaN or infinite value, else rounded up.
double textscan_repeats(const za_obj& v) {
    if (!is_real_numeric(v.type())) arg_error("指定 formatSpec 应用的次数必须为数值标量。");
    double x = 0;
    try {
        x = v.as_double();
    } catch (const std::invalid_argument&) {
        arg_error("指定 formatSpec 应用的次数，请输入正整数标量。");
    }
    // 2.3 gives 3 and -0.5 gives -1; 0 stays 0, which keeps runTextscan from scanning. The result
    // is whole, so the cycle count can be compared with ==.
    if (std::isnan(x) || std::isinf(x) || x < 0) return -1;
    return std::ceil(x);
}

template <class T, class V> std::shared_ptr<za_obj> column_of(const std::vector<V>& values) {
    // An empty vector gives a 0-by-1 column. The cast does not clamp, so range limits must be
    // applied before a value is stored.
    auto* m = new matrix<T>(static_cast<long>(values.size()), 1);
    for (std::size_t i = 0; i < values.size(); ++i) (*m)[static_cast<long>(i)] = static_cast<T>(values[i]);
    return std::make_shared<za_obj>(matrix_elem_traits<T>::code, m);
}

template <class T> std::shared_ptr<za_obj> complex_column(const TextscanColumn& c) {
    // real sets the row count and imag is read at the same indices, so imag needs an entry for
    // each row, those before the first complex value included.
    auto* m = new matrix<std::complex<T>>(static_cast<long>(c.real.size()), 1);
    for (std::size_t i = 0; i < c.real.size(); ++i)
        (*m)[static_cast<long>(i)] = {static_cast<T>(c.real[i]), static_cast<T>(c.imag[i])};
    return std::make_shared<za_obj>(matrix_elem_traits<std::complex<T>>::code, m);
}

std::shared_ptr<za_obj> finish_column(const TextscanField& f, const TextscanColumn& c) {
    // The scan may have changed the type from real to complex, so this has to run after
    // runTextscan. Columns keep their own lengths; short ones are not padded.
    switch (f.type) {
    case 1: return column_of<signed char>(c.signed_values);
    case 2: return column_of<short>(c.signed_values);
    case 3: return column_of<int>(c.signed_values);
    case 4: return column_of<long>(c.signed_values);
    case 5: return column_of<unsigned char>(c.unsigned_values);
    case 6: return column_of<unsigned short>(c.unsigned_values);
    case 7: return column_of<unsigned int>(c.unsigned_values);
    case 8: return column_of<unsigned long>(c.unsigned_values);
    case 9: return column_of<double>(c.real);
    case 10: return column_of<float>(c.real);
    case 11: return complex_column<double>(c);
    case 12: return complex_column<float>(c);
    case 13: {
        // chars holds row after row: with width 3, row 2 and column 1 come from index 7.
        const long rows = f.count, width = std::max(f.width, 0L);
        auto* m = new matrix<char>(rows, width);
        for (long r = 0; r < rows; ++r)
            for (long j = 0; j < width; ++j) (*m)(r, j) = c.chars[static_cast<std::size_t>(r * width + j)];
        return std::make_shared<za_obj>(ZA_CHAR, m);
    }
    default: {
        auto* cells = new cell_array(static_cast<long>(c.words.size()), 1);
        for (std::size_t i = 0; i < c.words.size(); ++i)
            cells->data()[static_cast<long>(i)] = std::make_shared<za_obj>(c.words[i].c_str(), ZA_CHAR);
        return std::make_shared<za_obj>(ZA_CELL, cells);
    }
    }
}

// Applies one field at p; false when it does not match.
bool apply_field(std::string_view text, std::size_t& p, TextscanField& f, TextscanColumn* column) {
    if (is_integer_field(f.type)) return readIntegerField(text, p, f, column);
    if (is_float_field(f.type)) return readFloatField(text, p, f, column);
    std::size_t s = p;
    skipSpace(text, s);
    switch (f.type) {
    case 0: {
        // Only the bytes left are compared, so a literal cut off by the end of the text matches:
        // "ab" against "abc" passes with k = 2.
        const std::size_t k = std::min(f.spec.size(), text.size() - s);
        if (text.compare(s, k, f.spec, 0, k) != 0) {
            p = s;
            return false;
        }
        p = s + k;
        return true;
    }
    case 13: {
        if (f.width == 0) return true;
        const std::size_t w = static_cast<std::size_t>(f.width);
        // %c takes its full width or fails: two bytes left do not satisfy %3c. The width is not
        // negative here, as build_field sets 1 when the format gives none.
        if (text.size() - s < w) {
            p = s;
            return false;
        }
        if (!f.skip) {
            // Bytes from a NUL on are stored as NUL.
            const std::string_view bytes = text.substr(s, w);
            // Without a NUL, find gives npos and min turns it into w. The bytes 'a', NUL, 'b' at
            // width 3 are stored as 'a' and two NULs, so a row keeps exactly w bytes.
            const std::size_t nul = std::min(bytes.find('\0'), w);
            column->chars.insert(column->chars.end(), bytes.begin(), bytes.begin() + static_cast<long>(nul));
            column->chars.insert(column->chars.end(), w - nul, '\0');
            ++f.count;
        }
        p = s + w;
        return true;
    }
    default: {
        if (f.width == 0) return true;
        std::size_t k = 0;
        // A negative width means no limit; "abcdef" under %4s gives "abcd" and leaves "ef" for the
        // next field.
        while (s + k < text.size() && (f.width < 0 || static_cast<long>(k) < f.width) && text[s + k] != '\0' &&
               !is_scan_space(text[s + k]))
            ++k;
        if (!f.skip) {
            column->words.emplace_back(text.substr(s, k));
            ++f.count;
        }
        p = s + k;
        return true;
    }
    }
}

// Runs the cycles; returns the position reached, or nothing when the scan does not run.
std::optional<std::size_t> runTextscan(std::string_view text, TextscanFormat& format,
                                       std::vector<TextscanColumn>& columns, double repeats) {
    auto& fields = format.fields;
    // No result differs from position 0: the caller then leaves the file position alone.
    if (text.empty() || repeats == 0 || fields.empty() || (fields.size() == 1 && fields[0].width == 0))
        return std::nullopt;
    // Skipped fields keep a null pointer and use up no column. The columns vector must not be
    // resized while these pointers are in use.
    std::vector<TextscanColumn*> owner(fields.size(), nullptr);
    for (std::size_t j = 0, k = 0; j < fields.size(); ++j)
        if (!fields[j].skip) owner[j] = &columns[k++];
    std::size_t p = 0, j = 0;
    double cycles = 0;
    // A cycle that moves nothing and stores nothing would repeat forever.
    std::size_t cycle_start = 0;
    long stored_at_start = 0;
    auto stored = [&] {
        long total = 0;
        for (const auto& f : fields) total += f.count;
        return total;
    };
    bool failed = false;
    for (;;) {
        if (j == fields.size()) {
            ++cycles;
            j = 0;
            const long now = stored();
            // "%0s%0c" ends here after one cycle: both fields succeed with p and the counts
            // unchanged.
            if (p == cycle_start && now == stored_at_start) break;
            cycle_start = p;
            stored_at_start = now;
        }
        // Tested after the wrap above, so the cycle just finished is counted. With repeats 2, "%d"
        // on "1 2 3" stores 1 and 2 and stops on the blank before 3.
        if (repeats >= 0 && cycles == repeats) break;
        if (!apply_field(text, p, fields[j], owner[j])) {
            failed = true;
            break;
        }
        ++j;
        // The end of the text stops the scan even inside a cycle, so columns can differ in length:
        // "%d%d" on "1 2 3" gives two rows and one.
        if (p >= text.size()) break;
    }
    // After a limited scan the blanks are passed, so the next call can start at the next item. A
    // failed field leaves p where it stopped.
    if (!failed && repeats >= 0) skipSpace(text, p);
    return p;
}

}  // namespace

void builtin_textscan(inputs_t& in, outputs_t& out) {
    check_inputs(in, 2, 3);
    check_outputs(out, 2);
    std::FILE* stream = nullptr;
    std::string text = textscan_source(*in[0], stream);
    // Taken before the trim, since the end-of-file test below compares with the bytes that were
    // left in the file.
    const std::size_t rest = text.size();
    const auto last = text.find_last_not_of(" \t\n\r\f\v");
    // Without the trim, a final newline would keep p short of the end and start one more cycle.
    // Text of whitespace alone is left as it is.
    if (last != std::string::npos) text.resize(last + 1);
    std::string format;
    try {
        format = in[1]->as_string();
    } catch (const std::invalid_argument&) {
        arg_error("第二个输入项必须为至少包含一个设定符或文字字段的格式字符向量。");
    }
    const double repeats = in.size() == 3 ? textscan_repeats(*in[2]) : -1;
    // Has to come before the scan: with an empty format it counts the words of text and may
    // shorten it, and its column count sizes the vectors.
    TextscanFormat parsed = parseTextscanFormat(format, text);
    std::vector<TextscanColumn> columns(static_cast<std::size_t>(parsed.columns));
    const auto reached = runTextscan(text, parsed, columns, repeats);
    auto* result = new cell_array(1, parsed.columns);
    for (std::size_t j = 0, k = 0; j < parsed.fields.size(); ++j)
        if (!parsed.fields[j].skip) {
            result->data()[static_cast<long>(k)] = finish_column(parsed.fields[j], columns[k]);
            ++k;
        }
    out[0] = std::make_shared<za_obj>(ZA_CELL, result);
    double position = static_cast<double>(reached.value_or(0));
    if (stream && reached) {
        // reached counts from where the text began, so this relies on readRest leaving the stream
        // at that place: offset 10 and 5 bytes scanned give 15.
        const long absolute = std::ftell(stream) + static_cast<long>(*reached);
        std::fseek(stream, absolute, SEEK_SET);
        position = static_cast<double>(absolute);
    }
    // A call that finds the file at its end, or takes it there, has read at the end: the
    // end-of-file indicator is set (the position stays), so that a loop until feof ends.
    if (stream && (rest == 0 || reached.value_or(0) >= rest)) std::fgetc(stream);
    if (out.size() == 2) out[1] = double_value(position);
}

}  // namespace zelv::fs

// readmatrix: arguments, options and the delimited-text reader; workbooks in sheet_reader.cpp.
#include <algorithm>
#include <complex>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>
#include <type_traits>

#include <zelvara/zv_builtin_base/file_name.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../format_text.hpp"
#include "matrix_io.hpp"
#include "matrixio_builtins.hpp"

namespace zelv {

namespace {

using fs::tr;

const char* const output_type_text = "'OutputType' 仅支持以下类型：'int32'、'int64'、'double'、'single'、'char'、'string'。";

// Cuts text at every occurrence of delim; a trailing empty segment is dropped, an empty text
// gives one empty segment.
template <class Out>
void split_by_delimiter(Out& out, std::string_view text, std::string_view delim) {
    // delim must not be empty, or find would match at the same place forever. "a,,b," gives "a",
    // "" and "b".
    std::size_t at = text.find(delim);
    if (text.empty() || at == std::string_view::npos) {
        out.push_back(text);
        return;
    }
    std::size_t start = 0;
    while (at != std::string_view::npos) {
        out.push_back(text.substr(start, at - start));
        start = at + delim.size();
        at = text.find(delim, start);
    }
    if (start < text.size()) out.push_back(text.substr(start));
}

// The fields of one line after every delimiter in turn, into fields (cleared first).
void split_line(std::vector<std::string_view>& fields, std::vector<std::string_view>& scratch,
                std::string_view line, const std::vector<std::string>& delims) {
    // Each delimiter cuts the pieces left by the one before, so order matters: "1, 2" cut at ' '
    // and then ',' gives "1" and "2", but the other order gives an extra empty field. The pieces
    // stay views into line.
    fields.clear();
    fields.push_back(line);
    for (const std::string& d : delims) {
        scratch.clear();
        for (const std::string_view f : fields) split_by_delimiter(scratch, f, d);
        fields.swap(scratch);
    }
}

// One field with the Whitespace characters and, with trim, every non-digit removed.
std::string_view clean_field(std::string_view field, const std::string& whitespace, bool trim, std::string& buf) {
    // The result views either the field or buf, so it must be used before the next call with the
    // same buf.
    if (whitespace.empty() && !trim) return field;
    buf.assign(field);
    // Listed characters are removed everywhere in the field, not only at its ends.
    for (const char w : whitespace) buf.erase(std::remove(buf.begin(), buf.end(), w), buf.end());
    // Signs, points and exponents go too: "-1.5kg" becomes "15".
    if (trim) buf.erase(std::remove_if(buf.begin(), buf.end(), [](char c) { return c < '0' || c > '9'; }), buf.end());
    return buf;
}

// Binary mode leaves line ends as stored, so the caller has to deal with '\r' itself.
std::string read_whole_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) throw std::runtime_error(fs::formatText(tr("无法打开文件 '%s'。"), name.c_str()));
    std::string data;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        in.read(data.data(), size);
        // Cuts the buffer to what was really read, in case the read came up short.
        data.resize(static_cast<std::size_t>(in.gcount()));
    }
    return data;
}

// Float elements get NaN for missing fields and may turn complex; integers and strings do neither.
template <class T>
constexpr bool is_float_element = std::is_same_v<T, double> || std::is_same_v<T, float>;

// Works in two passes: the first cuts the wanted lines into fields and finds the widest row, the
// second fills a matrix of that size column by column. The fields are views into data, which must
// therefore outlive both passes. result is assigned only at the end, so an exception leaves it as
// it was.
template <class T>
void read_matrix_from_text(std::shared_ptr<za_obj>& result, DataFileType type, const std::string& file,
                           std::int64_t header_lines, std::int64_t expected_variables, const std::string& whitespace,
                           bool trim, std::vector<std::string> delims, const RangeSpec& range) {
    const std::string data = read_whole_file(file);
    if (type != DataFileType::text && type != DataFileType::csv)
        fs::arg_error("仅支持 .txt 或 .csv 格式的分隔符文件读取。");
    // An empty delimiter splits nothing; longer delimiters go first.
    delims.erase(std::remove_if(delims.begin(), delims.end(), [](const std::string& d) { return d.empty(); }),
                 delims.end());
    // With ":" and "::" given, "a::b" must be cut at "::" first, or an empty field would appear
    // between the two. The stable sort keeps the given order among equal lengths.
    std::stable_sort(delims.begin(), delims.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });

    ReadWindow w = {0, 0, open_end, open_end};
    // The size of the text is not known yet, so the ends are open and the column limit is passed
    // as -1; ExpectedNumVariables is applied further down, once the widest row is known.
    apply_read_range(header_lines, -1, w, range);
    // Moves the limits to 1-based numbers to match line_no; an open end is left out, as adding 1
    // would wrap it to 0. With 2 header lines the first line read is 3.
    for (auto& x : w)
        if (x != open_end) ++x;

    // Fields of every stored row as views into data: one flat list and the row starts.
    std::vector<std::string_view> fields, line_fields, scratch;
    // Row r owns the fields from row_start[r] up to row_start[r + 1], which is why one more entry
    // is added after the loop.
    std::vector<std::size_t> row_start;
    std::size_t widest = 0;
    std::uint64_t line_no = 0;
    for (std::size_t pos = 0; pos < data.size();) {
        const char* nl = static_cast<const char*>(std::memchr(data.data() + pos, '\n', data.size() - pos));
        // A last line without '\n' runs to the end of data; pos then lands past the end and stops
        // the loop.
        const std::size_t end = nl ? static_cast<std::size_t>(nl - data.data()) : data.size();
        std::string_view line(data.data() + pos, end - pos);
        pos = end + 1;
        // Counts physical lines, blank ones included, so Range and NumHeaderLines refer to lines
        // of the file and not to rows of the result.
        ++line_no;
        if (line_no < w[0]) continue;
        if (w[2] != open_end && line_no > w[2]) break;
        // Drops the '\r' of a Windows line end together with anything after it; a line holding
        // only "\r" becomes empty and gives no row.
        const std::size_t cr = line.find('\r');
        if (cr != std::string_view::npos) line = line.substr(0, cr);
        if (line.empty()) continue;
        split_line(line_fields, scratch, line, delims);
        row_start.push_back(fields.size());
        fields.insert(fields.end(), line_fields.begin(), line_fields.end());
        // Measured before the column range applies, so this is the full width of the longest row
        // read.
        widest = std::max(widest, line_fields.size());
    }
    row_start.push_back(fields.size());
    const std::size_t rows = row_start.size() - 1;

    const std::uint64_t first_col = w[1];
    const std::uint64_t last_col = w[3] == open_end ? widest : w[3];
    std::uint64_t cols = 0;
    // Both tests guard the unsigned subtractions below from wrapping. Columns 2 to 3 with a widest
    // row of 6 give min(2, 5) = 2.
    if (first_col <= last_col && first_col <= widest)
        cols = std::min(last_col - first_col + 1, widest - first_col + 1);
    // Can only reduce the count; a file with fewer columns is not padded.
    if (expected_variables != -1) cols = std::min<std::uint64_t>(cols, static_cast<std::uint64_t>(expected_variables));
    // If either size is 0, both become 0, so an empty read gives a 0 by 0 matrix.
    const long R = cols == 0 ? 0 : static_cast<long>(rows);
    const long C = R == 0 ? 0 : static_cast<long>(cols);

    using Elem = std::conditional_t<std::is_same_v<T, std::string>, std::string, T>;
    auto* m = new matrix<Elem>(R, C);
    auto value = std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<Elem>::code), m);
    std::vector<double> imag;  // imaginary parts, made at the first one that is not 0
    std::string buf;
    Elem* out = m->data();
    for (long r = 0; r < R; ++r) {
        const std::size_t b = row_start[static_cast<std::size_t>(r)];
        const std::size_t n = row_start[static_cast<std::size_t>(r) + 1] - b;
        for (long c = 0; c < C; ++c) {
            // Index of the field within its own row, counted from 0; short rows run out of fields
            // before C is reached.
            const std::size_t f = first_col - 1 + static_cast<std::size_t>(c);
            // The matrix is stored column by column, so neighbours in a row lie R elements apart.
            Elem& e = out[r + c * R];
            if (f >= n) {
                // Fields missing from a short row are NaN in float results; other element types
                // keep the value the matrix was constructed with.
                if constexpr (is_float_element<T>) e = std::numeric_limits<T>::quiet_NaN();
                continue;
            }
            const std::string_view text = clean_field(fields[b + f], whitespace, trim, buf);
            if constexpr (std::is_same_v<T, std::string>) {
                e.assign(text);
            } else if constexpr (is_float_element<T>) {
                const auto [re, im] = parse_complex_text(text);
                e = static_cast<T>(re);
                // A NaN imaginary part counts as not 0, while "1-0i" stays real because -0 equals
                // 0.
                if (!(im == 0.0)) {
                    // Sized for the whole matrix at once, with zeros standing for the elements
                    // that are real.
                    if (imag.empty()) imag.assign(static_cast<std::size_t>(R) * static_cast<std::size_t>(C), 0.0);
                    imag[static_cast<std::size_t>(r + c * R)] = im;
                }
            } else {
                double v = 0;
                // A text that is no real number, "1+2i" included, leaves the element as
                // constructed. Values pass through double, so integers beyond 2^53 may be rounded:
                // 9007199254740993 becomes 9007199254740992.
                if (!text.empty() && parse_real_text(text, v)) e = saturate_to<T>(v);
            }
        }
    }
    if constexpr (is_float_element<T>) {
        if (!imag.empty()) {
            // One imaginary part makes the whole result complex. z is filled completely before
            // value is replaced, because the real parts are still read from m.
            auto* z = new matrix<std::complex<T>>(R, C);
            for (std::size_t k = 0; k < imag.size(); ++k)
                z->data()[k] = std::complex<T>(m->data()[k], static_cast<T>(imag[k]));
            value = std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<std::complex<T>>::code), z);
        }
    }
    result = std::move(value);
}

// Instances by OutputType code; false for a code without one.
bool read_text_typed(int code, std::shared_ptr<za_obj>& result, DataFileType type, const std::string& file,
                     std::int64_t header_lines, std::int64_t expected_variables, const std::string& whitespace,
                     bool trim, const std::vector<std::string>& delims, const RangeSpec& range) {
    // The tag carries only the element type, so run-time codes can select a template instance
    // without creating an element.
    const auto run = [&](auto tag) {
        using T = typename decltype(tag)::type;
        read_matrix_from_text<T>(result, type, file, header_lines, expected_variables, whitespace, trim, delims,
                                 range);
    };
    // Every integer type used here needs its saturate_to instance in read_support.cpp, or linking
    // fails.
    switch (code) {
    case ZA_INT8: run(std::type_identity<signed char>{}); break;
    case ZA_INT16: run(std::type_identity<short>{}); break;
    case ZA_INT32: run(std::type_identity<int>{}); break;
    case ZA_INT64: run(std::type_identity<long>{}); break;
    case ZA_UINT8: run(std::type_identity<unsigned char>{}); break;
    case ZA_UINT16: run(std::type_identity<unsigned short>{}); break;
    case ZA_UINT32: run(std::type_identity<unsigned int>{}); break;
    case ZA_UINT64: run(std::type_identity<unsigned long>{}); break;
    case ZA_DOUBLE: run(std::type_identity<double>{}); break;
    case ZA_SINGLE: run(std::type_identity<float>{}); break;
    case ZA_STRING: run(std::type_identity<std::string>{}); break;
    // Returns before the file is opened and leaves result alone, so the caller can report the bad
    // OutputType.
    default: return false;
    }
    return true;
}

// A csv file gets one separator, guessed from its first two lines. Other text is cut at all five
// characters, with the blank first so that "1, 2" does not give an empty field.
std::vector<std::string> choose_delimiters(DataFileType type, const std::string& file) {
    if (type == DataFileType::csv) return {std::string(1, detect_delimiter(file, 2, ",;:|\t "))};
    return {" ", "\t", ",", ";", "|"};
}

// Empty parts are kept: "A:" gives "A" and "". At least one part comes back even for an empty
// text, so a text Range always counts as given.
std::vector<std::string> split_at_colons(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) return parts;
        start = colon + 1;
    }
}

// Logical values are admitted beside real numbers; other types give nullopt, which callers report
// with the message of their own option.
std::optional<long> integral_scalar(const za_obj& v) {
    if (!is_real_numeric(v.type()) && v.type() != ZA_LOGICAL) return std::nullopt;
    return v.try_as_int();
}

}  // namespace

namespace fs {

RangeSpec parse_range_option(const za_obj& v) {
    if (is_real_numeric(v.type())) {
        const char* bad = "'range' 为数值时，必须为由 1、2 或 4 个正整数构成的行向量或列向量。";
        za_obj ints;
        try {
            // A failed conversion is reported with the same message as a wrong shape.
            ints = v.as_int_mat();
        } catch (const std::invalid_argument&) {
            arg_error(bad);
        }
        const auto& m = ints.payload<matrix<int>>();
        // Only the shape is checked here; the count of 1, 2 or 4 and the positive values are
        // checked in apply_read_range once the limits are known.
        if (m.rows() > 1 && m.cols() > 1) arg_error(bad);
        return std::vector<std::int32_t>(m.data(), m.data() + m.size());
    }
    if (!is_text_arg(v))
        arg_error("'range' 必须为以下格式之一: 'A1' (起始单元格)、'A:B' (列选择范围)、'1:5' (行选择范围)、'A1:B5' "
                  "(矩形选择范围)、工作表中的有效行号。");
    return split_at_colons(v.as_string());
}

void builtin_readmatrix(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    // A file name plus name-value pairs makes an odd count, so an even one means that some option
    // has no value.
    if (in.size() % 2 == 0) arg_error("所有参数都必须具有关联的值。");
    const auto name = in[0]->try_as_string();
    if (!name) arg_error("文件名无效。");
    DataFileType type = DataFileType::unspecified;
    // FileType has to be found before the other options, since the kind decides which of them are
    // allowed. "spreadsheet" starts as .xls here and is corrected from the extension afterwards.
    find_file_type_option(in, 1, type, false);
    std::string file = *name;
    int code = static_cast<int>(type);
    if (!internal::file_name_check(file, resolve_data_file_type, false, code, false))
        throw std::invalid_argument(formatText(tr("文件'%s'不存在。"), file.c_str()));
    // The callback may have changed the code, so the kind is taken back only after the check.
    type = static_cast<DataFileType>(code);
    const bool sheet = is_sheet_kind(type);

    std::string sheet_name, whitespace;
    // -1 stands for an option that was not given.
    std::int64_t sheet_number = -1, header_lines = -1, expected = -1;
    int output_type = ZA_DOUBLE;
    bool trim = false;
    std::vector<std::string> delims;
    // Must come after the name check, because guessing the separator of a csv file opens the file
    // under its completed name.
    if (!sheet) delims = choose_delimiters(type, file);
    RangeSpec range;
    for (std::size_t i = 1; i + 1 < in.size(); i += 2) {
        if (!is_text_arg(*in[i])) arg_error("需要字符串标量或字符向量形式的参数名称。");
        const std::string opt = in[i]->as_string();
        const za_obj& v = *in[i + 1];
        // Already settled above, where the first FileType wins; for the options below a later pair
        // replaces an earlier one.
        if (option_is(opt, "filetype")) continue;
        // When the kind does not fit the option, the test fails and the name ends in the
        // unsupported-option error at the bottom.
        if (option_is(opt, "sheet") && sheet) {
            if (is_text_arg(v)) {
                // Name and number exclude each other: setting one resets the other, so the last
                // Sheet option decides alone.
                sheet_number = -1;
                sheet_name = v.as_string();
            } else {
                const auto k = integral_scalar(v);
                if (!k || *k < 1) arg_error("'Sheet' 必须为有效的工作表名称、空字符向量或正工作表编号。");
                sheet_name.clear();
                sheet_number = *k;
            }
        } else if (option_is(opt, "OutputType")) {
            if (!is_text_arg(v)) arg_error(output_type_text);
            // The code is not checked here; for text files an unsupported one comes back as false
            // from read_text_typed.
            output_type = internal::type_id(v.as_string());
        } else if (option_is(opt, "range")) {
            range = parse_range_option(v);
        } else if (option_is(opt, "NumHeaderLines")) {
            const auto k = integral_scalar(v);
            if (!k || *k < 0) arg_error("'NumHeaderLines' 参数必须为大于等于0整数标量值。");
            header_lines = *k;
        } else if (option_is(opt, "Delimiter") && !sheet) {
            std::vector<std::string> d;
            const bool ok = v.type() == ZA_STRING || v.type() == ZA_CHAR || v.is_cell_of_char_vector();
            if (!ok) arg_error("'Delimiter' 必须为字符串数组、字符向量或字符向量元胞数组。");
            internal::as_string_vector(d, in[i + 1], false);
            // Replaces the default or guessed separators altogether and does not add to them.
            delims = std::move(d);
        } else if (option_is(opt, "ExpectedNumVariables")) {
            const auto k = integral_scalar(v);
            if (!k || *k < 1) arg_error("'ExpectedNumVariables' 参数必须为正整数标量值。");
            expected = *k;
        } else if (option_is(opt, "Whitespace") && !sheet) {
            if (!is_text_arg(v)) arg_error("'Whitespace' 必须为字符串标量或字符向量。");
            whitespace = v.as_string();
        } else if (option_is(opt, "TrimNonNumeric") && !sheet) {
            // Other types give nullopt and so reach the same error as a value that cannot be read
            // as logical.
            const auto b = (is_real_numeric(v.type()) || v.type() == ZA_LOGICAL) ? v.try_as_bool() : std::nullopt;
            if (!b) arg_error("'TrimNonNumeric' 必须为逻辑值。");
            trim = *b;
        } else {
            throw std::invalid_argument(formatText(tr("不支持使用 '%s'参数。"), opt.c_str()));
        }
    }

    // There is no char instance, so the text is read as strings and turned into a cell after
    // reading.
    const bool as_char = output_type == ZA_CHAR;
    if (as_char) output_type = ZA_STRING;
    std::shared_ptr<za_obj> result;
    if (sheet) {
        read_matrix_from_excel(result, type, file, sheet_name, sheet_number, header_lines, expected, output_type,
                               range);
    } else if (!read_text_typed(output_type, result, type, file, header_lines, expected, whitespace, trim, delims,
                                range)) {
        arg_error(output_type_text);
    }
    if (as_char) result = internal::string_mat_as_cell(result);
    // A call without outputs may come with an empty list, yet the result still needs a first slot.
    out.resize(std::max<std::size_t>(out.size(), 1));
    out[0] = std::move(result);
}

}  // namespace fs

}  // namespace zelv

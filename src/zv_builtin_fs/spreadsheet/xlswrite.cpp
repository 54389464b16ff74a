// xlswrite: checks its arguments and writes the array as comma-separated text beside the
// workbook name it was given, since no workbook format is written.
#include <complex>
#include <filesystem>
#include <fstream>
#include <locale>
#include <mutex>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "../format_text.hpp"
#include "cell_reference.hpp"
#include "spreadsheet_builtins.hpp"

namespace zelv {

using fs::inputs_t;
using fs::outputs_t;
using fs::tr;

// Status and message of an xlswrite call; without requested outputs a failure is an error.
void xlswrite_report_result(outputs_t& out, bool status, const std::string& message) {
    // out must hold at least one slot. When that slot is marked as no result, a failure becomes an
    // exception and a success is silent. Otherwise this returns normally even for a failure, and
    // the caller has to stop by itself.
    if (fs::is_no_result(out[0])) {
        if (!status) throw std::invalid_argument(message);
        return;
    }
    out[0] = std::make_shared<za_obj>(status);
    if (out.size() == 2) {
        auto* s = new structure();
        s->set_field("message", std::make_shared<const za_obj>(message.c_str(), ZA_CHAR), false);
        out[1] = std::make_shared<za_obj>(ZA_STRUCT, s);
    }
}

namespace {

// The text of one element, for each element type.
void put(std::ostream& os, double v) { os << v; }
void put(std::ostream& os, float v) { os << static_cast<double>(v); }
// A negative imaginary part brings its own minus, so the plus is added only from zero up: 3 and 2
// give 3+2, 3 and -2 give 3-2.
template <class T> void put(std::ostream& os, std::complex<T> v) {
    put(os, v.real());
    if (v.imag() >= 0) os << '+';
    put(os, v.imag());
}
void put(std::ostream& os, char v) { os.put(v); }
void put(std::ostream& os, bool v) { os.put(v ? '1' : '0'); }
// Without the cast the stream would write the byte as a character instead of its number.
void put(std::ostream& os, signed char v) { os << static_cast<int>(v); }
void put(std::ostream& os, unsigned char v) { os << static_cast<unsigned>(v); }
// The plain overloads for bool and the char types win over this template, so it serves the wider
// integers.
template <class T> std::enable_if_t<std::is_integral_v<T>> put(std::ostream& os, T v) { os << v; }
// A cell element: its text, or the number of a real scalar; anything else leaves the field empty.
void put(std::ostream& os, const std::shared_ptr<za_obj>& v) {
    // The field stays empty, but xlswrite_csv_impl still writes the comma after it, so the columns
    // keep their places.
    if (!v) return;
    if (fs::is_text_arg(*v)) {
        os << v->as_string();
    } else if (is_real_numeric(v->type()) || v->type() == ZA_LOGICAL) {
        if (v->payload<matrix_base>().is_scalar()) put(os, v->as_double());
    }
}

// An existing file is emptied as soon as it opens, so checks that can fail belong before this
// call. Floating-point numbers come out at the stream's default precision of six significant
// digits: 3.14159265 becomes 3.14159.
template <class T> void xlswrite_csv_impl(const std::string& file, const za_obj& value, outputs_t& out) {
    std::ofstream os(std::filesystem::path(file), std::ios::out | std::ios::trunc | std::ios::binary);
    if (!os.is_open()) {
        xlswrite_report_result(out, false, fs::formatText(tr("无法打开文件 '%s'。"), file.c_str()));
        return;
    }
    // Another global locale could bring a decimal comma or digit grouping, which would break up
    // the fields.
    os.imbue(std::locale::classic());
    // Returns a reference, so the array is not copied here. A cell array keeps its elements one
    // level down, in data().
    const auto& m = [&]() -> const auto& {
        if constexpr (std::is_same_v<T, std::shared_ptr<za_obj>>) return value.payload<cell_array>().data();
        else return value.payload<matrix<T>>();
    }();
    const long rows = m.rows(), cols = m.cols();
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < cols; ++c) {
            if constexpr (std::is_same_v<T, std::string>) {
                // An empty text writes nothing, its comma included.
                const std::string& s = m(r, c);
                // A row of "a", "" and "b" becomes a,b. This shortens the line, which is why
                // string_rows_agree compares the number of empty texts per row before the file is
                // opened.
                if (s.empty()) continue;
                os << s;
            } else {
                put(os, m(r, c));
            }
            if (c + 1 < cols) os.put(',');
        }
        if (r + 1 < rows) os.put('\n');
    }
    xlswrite_report_result(out, true, tr("无法写入 Excel 格式，尝试将文件写为 CSV 格式。"));
    os.close();
}

// The writer of the value's type; false for a type without one.
bool write_csv(const std::string& file, const za_obj& value, outputs_t& out) {
    switch (value.type()) {
// Ties each dense type code to its element type. The two must agree, since the payload is read as
// matrix<T> on the strength of the code alone.
#define ZV_CSV_WRITER(T, code) \
    case code: xlswrite_csv_impl<T>(file, value, out); return true;
        ZV_DENSE_ELEMENT_TYPES(ZV_CSV_WRITER)
#undef ZV_CSV_WRITER
    case ZA_STRING: xlswrite_csv_impl<std::string>(file, value, out); return true;
    case ZA_CELL: xlswrite_csv_impl<std::shared_ptr<za_obj>>(file, value, out); return true;
    default: return false;
    }
}

// Returns at least one part, so callers may read parts[0]: A1:D4 gives A1 and D4, A1 gives itself,
// and an empty text gives one empty part.
std::vector<std::string> split_range(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) return parts;
        start = colon + 1;
    }
}

// Relies on the order of the type codes: whatever lies between ZA_INT8 and ZA_LOGICAL is accepted.
bool accepted_type(int t) { return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_CELL; }

// Non-empty rows of a string array must hold equally many empty texts.
bool string_rows_agree(const matrix<std::string>& m) {
    long expected = -1;
    for (long r = 0; r < m.rows(); ++r) {
        long empty = 0;
        for (long c = 0; c < m.cols(); ++c) empty += m(r, c).empty();
        // A row of nothing but empty texts takes no part. In three columns, rows with 1, 3 and 1
        // empty texts agree; rows with 1 and 0 do not.
        if (empty == m.cols()) continue;
        if (expected < 0) expected = empty;
        else if (empty != expected) return false;
    }
    return true;
}

BuiltinFunction cell2mat_function() {
    static std::mutex lock;
    static BuiltinFunction held = nullptr;
    std::lock_guard<std::mutex> guard(lock);
    // The lookup is kept once it succeeds. A null result is not kept, so the next call tries
    // again.
    if (!held) held = lookup_builtin_function("cell2mat");
    return held;
}

}  // namespace

// Checks the arguments and forms the absolute .csv name; false after a reported failure.
bool xlswrite_check_args(const inputs_t& in, outputs_t& out, std::string& file) {
    namespace sfs = std::filesystem;
    // Throws if no output was asked for; otherwise it records the failure and gives back the false
    // that the function must return.
    auto fail = [&](const char* id) {
        xlswrite_report_result(out, false, tr(id));
        return false;
    };
    if (!fs::is_text_arg(*in[0])) return fail("文件名必须为字符串标量或字符向量。");
    if (!accepted_type(in[1]->type())) return fail("输入数据必须为数值、元胞、逻辑数组或非稀疏矩阵。");
    const std::vector<long> dims = internal::getDimVec(in[1]);
    if (dims.size() != 2) return fail("输入数组的维度不能高于 2。");
    if (dims[0] == 0 || dims[1] == 0) return fail("输入数组为空。");
    const std::string name = in[0]->as_string();
    if (name.empty()) return fail("文件名为空。");

    // A relative name is resolved against the current directory. The parent folder must exist
    // already, as it is not created here.
    sfs::path abs = sfs::absolute(name);
    const sfs::file_status parent = sfs::status(abs.parent_path());
    if (parent.type() == sfs::file_type::not_found || parent.type() == sfs::file_type::none) {
        xlswrite_report_result(out, false, fs::formatText(tr("无法打开文件 '%s'。"), abs.string().c_str()));
        return false;
    }
    const std::string ext = abs.extension().string();
    std::string target = abs.string();
    // The extension is compared with case: out.xlsx becomes out.csv, data.txt becomes
    // data.txt.csv, out.XLSX becomes out.XLSX.csv and a bare out becomes out.csv.
    if (ext == ".csv") {
    } else if (ext == ".xls" || ext == ".xlsx" || ext == ".xlsm" || ext == ".xltx" || ext == ".xltm") {
        target = target.substr(0, target.size() - ext.size()) + ".csv";
    } else if (!ext.empty()) {
        target += ".csv";
    } else {
        const std::string leaf = abs.filename().string();
        // std::filesystem sees no extension in a name such as .xlsx, so it lands in this branch
        // and is refused as a name with nothing before the extension.
        if (!leaf.empty() && leaf[0] == '.' && leaf.find('.', 1) == std::string::npos) return fail("输入的文件名为空。");
        target += ".csv";
    }

    std::string range_text;
    bool has_range = false;
    if (in.size() >= 3) {
        const za_obj& third = *in[2];
        if (fs::is_text_arg(third)) {
            // With three arguments, a third text that holds a colon is a range; another text is
            // accepted without a check. With four arguments the range comes from the fourth.
            if (in.size() == 3 && third.as_string().find(':') != std::string::npos) {
                range_text = third.as_string();
                has_range = true;
            }
        } else {
            long sheet = 0;
            try {
                sheet = third.as_int();
            } catch (const std::exception&) {
                // A value that cannot become an integer is turned into 0, so it fails the same
                // test as a sheet number below 1.
                sheet = 0;
            }
            if (sheet < 1) return fail("工作表参数必须为字符串标量、字符向量或大于 0 的整数。");
        }
    }
    if (in.size() == 4) {
        if (!fs::is_text_arg(*in[3])) return fail("必须将范围参数指定为采用 Excel A1 表示法的字符串标量或字符向量。");
        range_text = in[3]->as_string();
        has_range = true;
    }
    // The range is checked but does not limit what is written. An end that cannot be parsed raises
    // an error even when a status was asked for, while two ends with different results go through
    // fail.
    if (has_range) {
        const std::vector<std::string> parts = split_range(range_text);
        const char* invalid = "指定的数据范围无效，或者太大以致无法写入指定的文件格式。请尝试写入 XLSX 文件，并对范围参数使用 Excel A1 表示法，例如 ‘A1:D4’。";
        std::uint32_t row = 0, col = 0;
        int first = 0, second = 0;
        if (parts[0].empty()) fs::arg_error(invalid);
        try {
            first = parse_cell_reference(row, col, parts[0]);
        } catch (const std::invalid_argument&) {
            fs::arg_error(invalid);
        }
        if (parts.size() >= 2) {
            try {
                second = parse_cell_reference(row, col, parts[1]);
            } catch (const std::invalid_argument&) {
                fs::arg_error(invalid);
            }
            if (first != second)
                return fail("'range' 无法确定范围。范围参数必须指定为采用 Excel A1 表示法的字符串标量或字符向量。");
        }
    }
    // Reached only when the checks above have passed. file is set just below, so a caller may use
    // it only after a true result.
    write_io_flush(ZELV_IO_WARNING, tr("警告: 无法写入 Excel 格式，尝试将文件写为 CSV 格式。\n"));
    file = target;
    return true;
}

namespace fs {

void builtin_xlswrite(inputs_t& in, outputs_t& out) {
    check_inputs(in, 2, 4);
    // Must come before the argument checks, which read and write out[0].
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 2) core_arg_error("输出参数过多。");
    std::string file;
    if (!xlswrite_check_args(in, out, file)) return;
    std::shared_ptr<const za_obj> data = in[1];
    const char* conversion = "将文件写为 CSV 格式时出错。输入元胞无法转换为矩阵。";
    // Done before write_csv opens the file, so a refused array leaves an existing file as it was.
    if (data->type() == ZA_STRING && !string_rows_agree(data->payload<matrix<std::string>>())) {
        xlswrite_report_result(out, false, tr("将文件写为 CSV 格式时出错。字符串数组非空行列数量不一致。"));
        return;
    }
    if (data->type() == ZA_CELL) {
        // cell2mat runs on argument lists of its own, so in and out are not handed to it. An
        // exception ends as a null result and is reported with the conversion message.
        std::shared_ptr<const za_obj> converted;
        try {
            const BuiltinFunction cell2mat = cell2mat_function();
            if (!cell2mat) throw std::runtime_error("cell2mat");
            inputs_t args{data};
            outputs_t res{std::make_shared<za_obj>()};
            cell2mat(args, res);
            converted = res.at(0);
        } catch (...) {
            converted = nullptr;
        }
        if (!converted || converted->type() == ZA_STRING) {
            xlswrite_report_result(out, false, tr(conversion));
            return;
        }
        data = converted;
    }
    // A converted value of a type without a writer is reported as a failed conversion.
    if (!write_csv(file, *data, out)) xlswrite_report_result(out, false, tr(conversion));
}

}  // namespace fs

}  // namespace zelv

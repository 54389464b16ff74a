// sscanf and fscanf.
#include <algorithm>
#include <cstdio>

#include <zelvara/zv_core/matrix.hpp>

#include "file_io_builtins.hpp"
#include "open_file_table.hpp"
#include "scan_engine.hpp"

namespace zelv::fs {

namespace {

// A char array's bytes in column-major order; other values as text.
std::string scan_source(const za_obj& v) {
    if (v.type() == ZA_CHAR) {
        const auto c = v.payload<matrix<char>>().contiguous();
        return std::string(c.data(), static_cast<std::size_t>(c.size()));
    }
    try {
        return v.as_string();
    } catch (const std::invalid_argument&) {
        arg_error("第一个参数必须为文本标量。");
    }
}

struct ScanOutcome {
    std::shared_ptr<za_obj> array;
    double count = 0;
    bool failed = false;
    bool invalid = false;
    std::size_t pos = 0;
};

// A scan of text from its start: the format split, its result class, the outcome.
struct TextScan {
    ScanFormat items;
    ScanValues values;
    ScanState state;
    bool failed = false;

    explicit TextScan(const std::string& format) {
        splitScanFormat(format, items);
        values.cls = scanResultType(items);
    }
    ScanOutcome outcome(long m, long n) const {
        ScanOutcome r;
        r.failed = failed;
        r.invalid = !items.valid;
        if (values.size() == 0) m = n = 0;
        r.array = storeScanResult(values, m, n);
        r.count = state.count;
        r.pos = state.pos;
        return r;
    }
};

ScanOutcome scan(std::string_view text, const std::string& format, long m, long n, bool fromFile) {
    TextScan s(format);
    s.failed = !scanTextItems(text, s.state, s.items, m, n, s.values, fromFile);
    return s.outcome(m, n);
}

// A scan that stops this far before the end of what was read has looked at no byte beyond it:
// the readers look ahead a few bytes at most.
constexpr std::size_t lookahead = 64;

// Scans the file from start through windows that double until the scan stops inside one, so
// that a call that reads a few values reads about that much of the file. A window that was too
// short is scanned on from the last item that began well inside it. A short read (the end of
// the file, or a stream in an error state) makes the window the whole text. The size a file
// reports is not trusted: files of the kernel's process tables report none and still hold text.
ScanOutcome scanFileWindows(std::FILE* f, long start, const std::string& format, long m, long n, bool& to_end) {
    std::string text;
    if (start < 0) return scan(text, format, m, n, true);
    TextScan s(format);
    std::size_t window = 4096;
    for (;;) {
        const std::size_t have = text.size();
        text.resize(window);
        const std::size_t got = window > have ? std::fread(text.data() + have, 1, window - have, f) : 0;
        text.resize(have + got);
        const bool whole = have + got < window;
        ScanCheckpoint checkpoint;
        const std::size_t horizon = text.size() > lookahead ? text.size() - lookahead : 0;
        s.failed = !scanTextItems(text, s.state, s.items, m, n, s.values, true, horizon, whole ? nullptr : &checkpoint);
        if (whole || s.state.pos + lookahead < text.size()) {
            to_end = whole && s.state.pos >= text.size();
            return s.outcome(m, n);
        }
        if (checkpoint.set) {
            s.state = checkpoint.state;
            s.values.truncate(checkpoint.values);
        } else {
            s = TextScan(format);
        }
        window *= 2;
    }
}

std::shared_ptr<za_obj> empty_of(za_type type, long m, long n) {
    m = std::max(m, 0L);
    n = std::max(n, 0L);
    if (type == ZA_CHAR) return std::make_shared<za_obj>(ZA_CHAR, new matrix<char>(m, n));
    return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(m, n));
}

}  // namespace

void builtin_sscanf(inputs_t& in, outputs_t& out) {
    check_inputs(in, 2, 3);
    check_outputs(out, 4);
    const std::string text = scan_source(*in[0]);
    std::string format;
    long m = -1, n = -1;
    parseScanArguments(in, format, m, n);
    ScanOutcome r;
    std::string message;
    if (m == 0 || n == 0) {
        r.array = empty_of(ZA_DOUBLE, m, n);
    } else if (text.empty()) {
        r.array = empty_of(ZA_DOUBLE, 0, 0);
        if (format.empty()) message = tr("格式无效。");
    } else if (format.empty()) {
        r.array = empty_of(ZA_DOUBLE, 0, 0);
        message = tr("格式无效。");
    } else {
        r = scan(text, format, m, n, false);
        if (r.invalid) message = tr("格式无效。");
        else if (r.failed) message = tr("格式匹配失败。");
    }
    out[0] = r.array;
    if (out.size() > 1) out[1] = double_value(r.count);
    if (out.size() > 2) out[2] = char_value(message);
    if (out.size() > 3) out[3] = double_value(static_cast<double>(r.pos) + 1);
}

void builtin_fscanf(inputs_t& in, outputs_t& out) {
    check_inputs(in, 2, 3);
    check_outputs(out, 2);
    const auto fid = toFid(*in[0]);
    if (!fid || *fid < 0) arg_error("文件标识符无效。使用 fopen 生成有效的文件标识符。");
    if (*fid <= 2) arg_error("未对请求的文件标识符实现运算。");
    std::FILE* f = open_file_table().stream(*fid);
    ScanOutcome r;
    if (!f) {
        r.array = empty_of(ZA_DOUBLE, 0, 0);
    } else {
        std::string format;
        long m = -1, n = -1;
        parseScanArguments(in, format, m, n);
        if (format.empty()) {
            r.array = empty_of(ZA_CHAR, 0, 0);
        } else {
            const long start = std::ftell(f);
            bool to_end = false;
            r = scanFileWindows(f, start, format, m, n, to_end);
            if (start >= 0) std::fseek(f, start + static_cast<long>(r.pos), SEEK_SET);
            // A scan that took the file to its end has read at the end: the end-of-file
            // indicator is set, so that a loop until feof ends.
            if (to_end) std::fgetc(f);
        }
    }
    out[0] = r.array;
    if (out.size() > 1) out[1] = double_value(r.count);
}

}  // namespace zelv::fs

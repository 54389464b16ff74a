// fgets and fgetl: the next line of a file, with and without its line terminator.
#include <cstdio>

#include "file_io_builtins.hpp"
#include "open_file_table.hpp"

namespace zelv::fs {

namespace {

// Holds the stream's lock for a run of unlocked byte reads.
class stream_lock {
public:
    explicit stream_lock(std::FILE* f) : f_(f) { flockfile(f_); }
    ~stream_lock() { funlockfile(f_); }
    stream_lock(const stream_lock&) = delete;
    stream_lock& operator=(const stream_lock&) = delete;

private:
    std::FILE* f_;
};

// Appends the next line, its terminator included; -1 at end of file with nothing appended.
// After a terminator one byte is peeked, so that the last line of a file leaves the
// end-of-file indicator set.
int readLine(std::string& line, int terminator, std::FILE* f) {
    stream_lock lock(f);
    if (feof_unlocked(f)) return -1;
    int c = getc_unlocked(f);
    if (c == EOF) return -1;
    for (;;) {
        line.push_back(static_cast<char>(c));
        if (c == terminator) break;
        c = getc_unlocked(f);
        if (c == EOF) return 0;
    }
    c = getc_unlocked(f);
    if (c != EOF) ungetc(c, f);
    return 0;
}

// At most n bytes, stopping after a line feed; -1 when the file ends before the first byte.
int readBounded(std::string& line, long n, std::FILE* f) {
    if (n <= 0) return 0;
    stream_lock lock(f);
    for (long k = 0; k < n; ++k) {
        const int c = getc_unlocked(f);
        if (c == EOF) return k == 0 ? -1 : 0;
        line.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return 0;
}

void read_line(inputs_t& in, outputs_t& out, bool keep_terminator) {
    check_inputs(in, 1, 2);
    check_outputs(out, 1);
    std::FILE* f = openStream(*in[0]);
    if (!f) arg_error("参数 1 不是合法的 fid");
    std::string line;
    int status = 0;
    if (in.size() == 2) {
        long n = 0;
        try {
            n = in[1]->as_int();
        } catch (const std::invalid_argument&) {
            arg_error("参数 2 必须为非负整数");
        }
        status = readBounded(line, n, f);
    } else {
        status = readLine(line, '\n', f);
    }
    if (status < 0) {
        out[0] = double_value(-1);
        return;
    }
    if (!keep_terminator)
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    out[0] = char_value(line);
}

}  // namespace

void builtin_fgets(inputs_t& in, outputs_t& out) { read_line(in, out, true); }
void builtin_fgetl(inputs_t& in, outputs_t& out) { read_line(in, out, false); }

}  // namespace zelv::fs

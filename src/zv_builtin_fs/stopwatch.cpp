// tic and toc: elapsed wall time on the steady clock.
#include <chrono>
#include <cstdint>
#include <vector>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "file_io_builtins.hpp"
#include "format_text.hpp"

namespace zelv::fs {

namespace {

// Measures elapsed time from one of two kinds of start point. tic without an output restarts one
// timer shared by the process; tic with an output returns a raw reading and leaves that timer
// alone. toc without an argument measures from the shared timer, which must have been started, and
// with an argument from the given reading, so several timings can run at once.
class TicTocTimer {
public:
    static TicTocTimer& instance() {
        static TicTocTimer timer;
        return timer;
    }
    // Counts from the steady clock's own epoch, so only the difference of two readings has a
    // meaning.
    static std::int64_t now() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void restart() {
        startTime_ = now();
        started_ = true;
    }
    // Subtracts as integers before converting, which keeps the difference exact: 2500000000 ns
    // gives 2.5.
    static double elapsedSince(std::int64_t reading) { return static_cast<double>(now() - reading) / 1e9; }
    double elapsed() const { return elapsedSince(startTime_); }
    bool isStarted() const { return started_; }

private:
    std::int64_t startTime_ = 0;
    bool started_ = false;
};

void check_counts(const inputs_t& in, const outputs_t& out, std::size_t max_inputs) {
    if (in.size() > max_inputs) core_arg_error("输入参数过多。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
}

bool wants_result(const outputs_t& out) { return !out.empty() && !is_no_result(out[0]); }

}  // namespace

void builtin_tic(inputs_t& in, outputs_t& out) {
    check_counts(in, out, 0);
    if (!wants_result(out)) {
        TicTocTimer::instance().restart();
        return;
    }
    out[0] = std::make_shared<za_obj>(static_cast<long>(TicTocTimer::now()));
}

void builtin_toc(inputs_t& in, outputs_t& out) {
    check_counts(in, out, 1);
    auto& timer = TicTocTimer::instance();
    double seconds = 0;
    if (in.empty()) {
        if (!timer.isStarted()) throw std::runtime_error(tr("调用无参数 toc 之前必须至少调用一次无参数的 tic。"));
        seconds = timer.elapsed();
    } else {
        // The type test must come first, as it is what allows the payload to be read as
        // matrix<long>.
        if (in[0]->type() != ZA_INT64 || in[0]->payload<matrix<long>>().size() != 1)
            arg_error("输入参数必须是 int64 类型的标量（tic 返回值）。");
        seconds = TicTocTimer::elapsedSince(in[0]->payload<matrix<long>>().contiguous()[0]);
    }
    if (wants_result(out)) {
        out[0] = double_value(seconds);
        return;
    }
    const char* format = tr("时间经过了 %f 秒。\n");
    // The first call only measures. n leaves out the terminator, hence the extra byte; a negative
    // n gives an empty text.
    const int n = formatBuffer(nullptr, 0, format, seconds);
    std::vector<char> text(static_cast<std::size_t>(n > 0 ? n : 0) + 1);
    formatBuffer(text.data(), text.size(), format, seconds);
    write_to_cout_flush(std::string(text.data(), static_cast<std::size_t>(n > 0 ? n : 0)));
}

}  // namespace zelv::fs

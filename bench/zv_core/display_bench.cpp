// Text of a 1000x1000 double matrix through the display entries.
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

namespace {

// Formats one fixed matrix, built outside the timed loops, either into a returned string or
// through an ostream whose buffer keeps only a byte count. The values repeat every 977 elements,
// running from 0.001 to 361.121, so the text is the same on each run.
zelv::za_obj big_matrix() {
    auto* m = new zelv::matrix<double>({1000, 1000});
    for (long i = 0; i < 1000000; ++i) m->data()[i] = (i % 977) * 0.37 + 0.001;
    return zelv::za_obj(zelv::ZA_DOUBLE, m);
}

// Discards its text but counts it, so the whole display is formatted.
class counting_buf : public std::streambuf {
public:
    long bytes = 0;

protected:
    // Returning n reports the whole block as written; a smaller count would make the stream fail
    // and stop taking text.
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += n;
        return n;
    }
    int overflow(int c) override {
        ++bytes;
        return c;
    }
};

void BM_obj2str_1000x1000(benchmark::State& state) {
    const zelv::za_obj value = big_matrix();
    for (auto _ : state) {
        std::string text = zelv::internal::obj2str(value, 80);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_obj2str_1000x1000)->Unit(benchmark::kMillisecond);

void BM_obj2console_1000x1000(benchmark::State& state) {
    const zelv::za_obj value = big_matrix();
    for (auto _ : state) {
        // A fresh buffer each iteration, so the count covers one display.
        counting_buf buf;
        std::ostream out(&buf);
        zelv::internal::obj2console(out, value, 80, 1048576);
        benchmark::DoNotOptimize(buf.bytes);
    }
}
BENCHMARK(BM_obj2console_1000x1000)->Unit(benchmark::kMillisecond);

}  // namespace

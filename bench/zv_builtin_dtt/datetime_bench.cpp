// The datetime builtins against plain loops of the same work, in one process: texts read with
// an input pattern against one ICU SimpleDateFormat parse per text, and the serial-number
// conversions against the bare arithmetic. Run under TZ=UTC.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;

namespace {

constexpr long count = 1000000;

// Every field cycles with i, and days stop at 28 so that each text is a valid date in any month.
// For i = 61 the text is 2011-02-06 13:01:01.
std::vector<std::string> date_texts() {
    std::vector<std::string> texts(count);
    char buffer[32];
    for (long i = 0; i < count; ++i) {
        std::snprintf(buffer, sizeof buffer, "20%02ld-%02ld-%02ld %02ld:%02ld:%02ld", 10 + i % 15, 1 + i % 12,
                      1 + i % 28, i % 24, i % 60, (i / 60) % 60);
        texts[i] = buffer;
    }
    return texts;
}

// Looks the builtin up and builds the argument and output lists on each call, so the timed loops
// include that fixed cost, spread over a million elements.
std::shared_ptr<za_obj> call(const char* name, std::vector<value> in) {
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
    zelv::lookup_builtin_function(name)(in, out);
    return out[0];
}

value text_array() {
    auto* m = new zelv::matrix<std::string>(std::vector<long>{count, 1});
    const auto texts = date_texts();
    for (long i = 0; i < count; ++i) (*m)[i] = texts[i];
    return std::make_shared<za_obj>(zelv::ZA_STRING, m);
}

value serials() {
    auto* m = new zelv::matrix<double>(std::vector<long>{count, 1});
    // Steps of 0.37 day give fractional serials on both sides of 1970, which is serial 719529: the
    // first 52782 elements fall before it.
    for (long i = 0; i < count; ++i) (*m)[i] = 700000.0 + i * 0.37;
    return std::make_shared<za_obj>(zelv::ZA_DOUBLE, m);
}

void texts_by_builtin(benchmark::State& state) {
    const value texts = text_array();
    const value name = std::make_shared<za_obj>("InputFormat"), pattern = std::make_shared<za_obj>("yyyy-MM-dd HH:mm:ss");
    for (auto _ : state) benchmark::DoNotOptimize(call("datetime", {texts, name, pattern}).get());
    state.SetItemsProcessed(state.iterations() * count);
}

void texts_by_plain_icu_loop(benchmark::State& state) {
    const auto texts = date_texts();
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(u"yyyy-MM-dd HH:mm:ss"), icu::Locale("en_US"), status);
    // The texts name no zone, so the format must be told to read them as GMT. ICU keeps ownership
    // of the object getGMT returns, and setTimeZone copies it.
    format.setTimeZone(*icu::TimeZone::getGMT());
    // Out-of-range fields, such as month 13, then fail instead of rolling over into the next year.
    format.setLenient(false);
    std::vector<double> out(count);
    for (auto _ : state) {
        for (long i = 0; i < count; ++i) {
            // ICU calls do nothing when handed a status that already holds an error, so without
            // this reset one failed parse would turn all later ones into no-ops.
            status = U_ZERO_ERROR;
            // The conversion from UTF-8 to ICU's UTF-16 string is timed with the parse.
            out[i] = format.parse(icu::UnicodeString::fromUTF8(texts[i]), status);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void datenum_by_builtin(benchmark::State& state) {
    const value x = serials();
    const value name = std::make_shared<za_obj>("ConvertFrom"), kind = std::make_shared<za_obj>("datenum");
    for (auto _ : state) benchmark::DoNotOptimize(call("datetime", {x, name, kind}).get());
    state.SetItemsProcessed(state.iterations() * count);
}

void datenum_by_plain_loop(benchmark::State& state) {
    const value x = serials();
    const auto& d = x->payload<zelv::matrix<double>>();
    for (auto _ : state) {
        std::vector<double> out(count);
        // Days since 1970 times the milliseconds in a day: serial 719530 gives 86400000.
        for (long i = 0; i < count; ++i) out[i] = (d[i] - 719529.0) * 86400000.0;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Makes the export rows' input with the datetime builtin itself; both export functions call it
// before their timed loop.
value datetimes() {
    const value name = std::make_shared<za_obj>("ConvertFrom"), kind = std::make_shared<za_obj>("datenum");
    return call("datetime", {serials(), name, kind});
}

template <int which>
void export_by_builtin(benchmark::State& state) {
    const value t = datetimes();
    const value excel = std::make_shared<za_obj>("excel");
    for (auto _ : state) {
        // The template argument picks the conversion: 0 for posixtime, anything else for Excel
        // serials. It is constant in each instantiation, so the test costs nothing worth counting
        // per pass.
        if (which == 0) benchmark::DoNotOptimize(call("posixtime", {t}).get());
        else benchmark::DoNotOptimize(call("convertTo", {t, excel}).get());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

template <int which>
void export_by_plain_loop(benchmark::State& state) {
    const value t = datetimes();
    const auto& ms = t->payload<zelv::datetime>().data();
    for (auto _ : state) {
        std::vector<double> out(count);
        for (long i = 0; i < count; ++i) {
            if (which == 0) {
                out[i] = ms[i] / 1000.0;
            } else {
                // The offset is 25568 days, so day 1 is 1900-01-01. Excel counts a 29 February
                // 1900 that never existed as day 60, so real days from 1 March 1900 on move up by
                // one: 1970-01-01 is 25568 here and 25569 in Excel. The smallest input gives 6039,
                // so every element takes the +1 branch.
                double x = (ms[i] + 2209075200000.0) / 86400000.0;
                out[i] = x >= 60 ? x + 1 : x;
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(texts_by_builtin)->Unit(benchmark::kMillisecond);
BENCHMARK(texts_by_plain_icu_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(datenum_by_builtin)->Unit(benchmark::kMillisecond);
BENCHMARK(datenum_by_plain_loop)->Unit(benchmark::kMillisecond);
// Name replaces the template spelling in the report, so that each builtin row reads as a pair with
// its plain loop.
BENCHMARK(export_by_builtin<0>)->Name("posixtime_by_builtin")->Unit(benchmark::kMillisecond);
BENCHMARK(export_by_plain_loop<0>)->Name("posixtime_by_plain_loop")->Unit(benchmark::kMillisecond);
BENCHMARK(export_by_builtin<1>)->Name("excel_by_builtin")->Unit(benchmark::kMillisecond);
BENCHMARK(export_by_plain_loop<1>)->Name("excel_by_plain_loop")->Unit(benchmark::kMillisecond);

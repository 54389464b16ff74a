// T(rows,vars) through block against a plain loop doing the same work column by column:
// 1e6 random rows of a 1e6 x 10 double table, T(idx,[2 5]) = V, T(idx,:) = [], and 1e4 row
// times looked up in a 1e5-row timetable.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

using zelv::matrix;
using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;
using inputs = std::vector<value>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

// Serves both as the table height and as the number of row subscripts, so the gather yields as
// many rows as it reads from.
constexpr long k_rows = 1000000;
constexpr long k_vars = 10;

zelv::BuiltinFunction block_fn() {
    // The initialiser runs on the first call only, so looking up the function and loading the
    // library happen once per process. Callers fetch the pointer before their timed loop.
    static zelv::BuiltinFunction f = [] {
        zelv::BuiltinFunction g = nullptr;
        // The library is loaded only if the name is not found yet, and the lookup is then repeated
        // to fill g.
        if (!zelv::lookup_shared_function("block", g)) {
            zelv::load_shared_library("libzv_builtin_array.so");
            zelv::lookup_shared_function("block", g);
        }
        return g;
    }();
    return f;
}

// Takes the generator by reference, so successive calls continue one random stream and return
// different columns. Reordering the calls changes the data.
std::shared_ptr<za_obj> column(long n, std::mt19937_64& gen) {
    auto m = std::make_unique<matrix<double>>(n, 1);
    std::uniform_real_distribution<double> u;
    for (long k = 0; k < n; ++k) m->data()[k] = u(gen);
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DOUBLE), m.release());
}

// Inputs shared by the row benchmarks. It is built once by data() and handed out as const, so each
// benchmark must leave it as it found it.
struct fixture {
    // The plain loops read these directly; the table below is constructed from the same list, so
    // both sides work on equal values.
    std::vector<value> columns;
    value table;
    value idx;                   // one-based, as the language passes it
    std::vector<long> zero_idx;  // the same rows zero-based, for the plain loops
    value rhs;                   // 1e6 x 2 table

    fixture() {
        std::mt19937_64 gen(7);
        for (long c = 0; c < k_vars; ++c) columns.push_back(column(k_rows, gen));
        table = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_TABLE), new zelv::table(columns));
        // Rows are picked with replacement, so idx contains duplicates and misses other rows. A
        // million picks from a million rows hit about 63% of them.
        std::uniform_int_distribution<long> pick(0, k_rows - 1);
        auto m = std::make_unique<matrix<double>>(k_rows, 1);
        for (long k = 0; k < k_rows; ++k) {
            zero_idx.push_back(pick(gen));
            // Row 0 is stored as subscript 1, and the last row as 1000000.
            m->data()[k] = static_cast<double>(zero_idx.back() + 1);
        }
        idx = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DOUBLE), m.release());
        rhs = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_TABLE),
                                       new zelv::table(std::vector<value>{column(k_rows, gen), column(k_rows, gen)}));
    }
};

// Built on first use and kept until the program ends. Benchmarks call this ahead of their loop, so
// the setup is not timed.
const fixture& data() {
    static const fixture f;
    return f;
}

value colon() { return std::make_shared<za_obj>(":"); }

// The plain loop converts the subscript once, then gathers each column.
void BM_PlainRowGather(benchmark::State& state) {
    const fixture& f = data();
    for (auto _ : state) {
        const double* d = f.idx->payload<matrix<double>>().data();
        std::vector<long> rows(static_cast<std::size_t>(k_rows));
        // The conversion to zero-based integers is repeated in each iteration because the builtin
        // also receives the subscripts as one-based doubles.
        for (long k = 0; k < k_rows; ++k) rows[static_cast<std::size_t>(k)] = static_cast<long>(d[k]) - 1;
        std::vector<std::unique_ptr<matrix<double>>> out;
        for (const value& c : f.columns) {
            const double* src = c->payload<matrix<double>>().data();
            auto r = std::make_unique<matrix<double>>(k_rows, 1);
            double* dst = r->data();
            // Duplicate subscripts simply copy the same source row again, so each output column
            // has k_rows elements.
            for (long k = 0; k < k_rows; ++k) dst[k] = src[rows[static_cast<std::size_t>(k)]];
            out.push_back(std::move(r));
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainRowGather)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TableRows(benchmark::State& state) {
    const fixture& f = data();
    // T(idx,:) as a call: the table, then the row subscript, then the variable subscript. The list
    // is reused, and only the output slot is new in each iteration.
    inputs in{f.table, f.idx, colon()};
    auto fn = block_fn();
    for (auto _ : state) {
        outputs out{std::make_shared<za_obj>()};
        fn(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(BM_TableRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two columns written at the listed rows, in place: the table below is held by nobody else.
void BM_PlainRowScatter(benchmark::State& state) {
    const fixture& f = data();
    const auto& r = f.rhs->payload<zelv::table>();
    // Allocated once outside the loop, so the iterations only overwrite existing memory, as an
    // in-place assignment would.
    std::vector<std::vector<double>> cols(2, std::vector<double>(static_cast<std::size_t>(k_rows)));
    for (auto _ : state) {
        const double* d = f.idx->payload<matrix<double>>().data();
        for (long c = 0; c < 2; ++c) {
            double* dst = cols[static_cast<std::size_t>(c)].data();
            const double* src = r.column(c)->payload<matrix<double>>().data();
            // Where a row is listed more than once, the last k wins. A subscript of 5 writes
            // element 4.
            for (long k = 0; k < k_rows; ++k) dst[static_cast<long>(d[k]) - 1] = src[k];
        }
        benchmark::DoNotOptimize(cols.data());
    }
}
BENCHMARK(BM_PlainRowScatter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TableAssignRows(benchmark::State& state) {
    const fixture& f = data();
    // The target gets columns of its own instead of those in the shared fixture, because the
    // assignment modifies them.
    std::mt19937_64 gen(3);
    std::vector<value> own;
    for (long c = 0; c < k_vars; ++c) own.push_back(column(k_rows, gen));
    auto target = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_TABLE), new zelv::table(own));
    // Drops this function's extra references to the columns. While the vector held them, each
    // column would have a second owner, which stands in the way of writing it in place.
    own.clear();
    auto vars = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DOUBLE), new matrix<double>(1, 2));
    // One-based variable numbers 2 and 5. There are two of them to match the two columns of f.rhs.
    vars->payload<matrix<double>>().data()[0] = 2;
    vars->payload<matrix<double>>().data()[1] = 5;
    auto fn = block_fn();
    inputs in{target, f.idx, vars, f.rhs};
    for (auto _ : state) {
        // An assignment asks for no outputs; its effect is on target, the first input, which is
        // why target is the object kept alive for the optimiser below.
        outputs none;
        fn(in, none);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_TableAssignRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainRowDelete(benchmark::State& state) {
    const fixture& f = data();
    for (auto _ : state) {
        const double* d = f.idx->payload<matrix<double>>().data();
        // One flag per row makes duplicates harmless: deleting rows 3, 3 and 7 of 10 sets two
        // flags and leaves 8 rows.
        std::vector<char> gone(static_cast<std::size_t>(k_rows), 0);
        for (long k = 0; k < k_rows; ++k) gone[static_cast<std::size_t>(d[k]) - 1] = 1;
        // Counts flags, not subscripts, since idx repeats rows and k_rows minus its length would
        // be 0.
        const long left = k_rows - std::count(gone.begin(), gone.end(), 1);
        std::vector<std::unique_ptr<matrix<double>>> out;
        for (const value& c : f.columns) {
            const double* src = c->payload<matrix<double>>().data();
            auto r = std::make_unique<matrix<double>>(left, 1);
            double* dst = r->data();
            // w advances only for kept rows, so it ends exactly at left and the writes stay within
            // r while preserving row order.
            for (long k = 0, w = 0; k < k_rows; ++k)
                if (!gone[static_cast<std::size_t>(k)]) dst[w++] = src[k];
            out.push_back(std::move(r));
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainRowDelete)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TableDeleteRows(benchmark::State& state) {
    const fixture& f = data();
    // A 0 x 0 double is the [] on the right-hand side that turns the assignment into a deletion.
    auto empty = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DOUBLE), new matrix<double>(0, 0));
    auto fn = block_fn();
    for (auto _ : state) {
        // Deletion shrinks its target, so each iteration starts from a new object made from the
        // fixture table. Making it is part of the measured time.
        auto target = std::make_shared<za_obj>(*f.table);
        inputs in{target, f.idx, colon(), empty};
        outputs none;
        fn(in, none);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_TableDeleteRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 1e5-row timetable with ascending duration row times and 1e4 wanted times, some absent.
struct timed {
    value tt;
    value wanted;
    std::vector<double> times;
    timed() {
        constexpr long n = 100000;
        std::mt19937_64 gen(11);
        std::vector<value> cols{column(n, gen)};
        auto t = std::make_unique<zelv::tabular<0>>(cols);
        // Row k gets the time 1000 * (k + 1), from 1000 up to 1e8. The ascending order is what
        // lets BM_PlainTimeLookup use a binary search.
        for (long k = 0; k < n; ++k) times.push_back(1000.0 * static_cast<double>(k + 1));
        t->set_row_names_by_duration(times);
        tt = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_TIMETABLE), t.release());
        auto w = std::make_unique<zelv::duration>(10000L, 1L);
        // Picks above n name times past the last row. They are 100 of 100100 possible values, so
        // about 10 of the 10000 wanted times are absent.
        std::uniform_int_distribution<long> pick(1, n + 100);
        // Whole multiples of 1000 are exact in a double, so a wanted time that exists compares
        // equal to its row time.
        for (long k = 0; k < 10000; ++k) w->data().data()[k] = 1000.0 * static_cast<double>(pick(gen));
        wanted = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DURATION), w.release());
    }
};

const timed& timed_data() {
    static const timed t;
    return t;
}

void BM_PlainTimeLookup(benchmark::State& state) {
    const timed& t = timed_data();
    const double* src = t.tt->payload<zelv::tabular<0>>().column(0L)->payload<matrix<double>>().data();
    const matrix<double>& w = t.wanted->payload<zelv::duration>().data();
    for (auto _ : state) {
        std::vector<double> out;
        // Reserves for the case that each wanted time is found; absent ones add nothing, so the
        // result may be shorter.
        out.reserve(static_cast<std::size_t>(w.size()));
        for (long k = 0; k < w.size(); ++k) {
            // lower_bound returns the first time not below the wanted one, so equality still has
            // to be checked. 5000 lands on index 4 and matches; 100050000 lies past the last row
            // and gives end, which must be tested before it is dereferenced.
            auto it = std::lower_bound(t.times.begin(), t.times.end(), w.data()[k]);
            if (it != t.times.end() && *it == w.data()[k]) out.push_back(src[it - t.times.begin()]);
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainTimeLookup)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TimetableTimes(benchmark::State& state) {
    const timed& t = timed_data();
    // The row subscript is a duration array instead of numbers, so rows are selected by their time
    // and not by position.
    inputs in{t.tt, t.wanted, colon()};
    auto fn = block_fn();
    for (auto _ : state) {
        outputs out{std::make_shared<za_obj>()};
        fn(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(BM_TimetableTimes)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

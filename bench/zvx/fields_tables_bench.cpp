// zxGetField by name on a struct of 1000 fields against a plain hash-map lookup of the same names;
// tables made from, and given, columns of 1e3 and 1e6 rows (the payloads are shared, so the
// times should not grow with the rows).
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zvx/zvx.hpp>

namespace {

constexpr int k_fields = 1000;
constexpr int k_lookups = 1000000;

std::vector<std::string> field_names()
{
    std::vector<std::string> names;
    // 100003 is prime and k stays below it, so the names are distinct, as both lookups need; k = 1
    // gives field_7919 and k = 13 gives 102947 % 100003, field_2944. The largest product, 999 *
    // 7919, still fits an int.
    for (int k = 0; k < k_fields; ++k) names.push_back("field_" + std::to_string(k * 7919 % 100003));
    return names;
}

void BM_zvx_get_field(benchmark::State& state)
{
    const std::vector<std::string> names = field_names();
    // These pointers go into the strings of names, which must stay alive and unchanged while raw
    // is used.
    std::vector<const char*> raw;
    for (const auto& n : names) raw.push_back(n.c_str());
    zxArray* s = zxCreateStructMatrix(1, 1, k_fields, raw.data());
    // The scalars are not destroyed one by one here; after this call they are left to the struct.
    for (const char* n : raw) zxSetField(s, 0, n, zxCreateDoubleScalar(1));
    for (auto _ : state)
        for (int i = 0; i < k_lookups; ++i) benchmark::DoNotOptimize(zxGetField(s, 0, raw[i % k_fields]));
    zxDestroyArray(s);
}

void BM_hash_map_lookup(benchmark::State& state)
{
    const std::vector<std::string> names = field_names();
    std::unordered_map<std::string, double> map;
    for (const auto& n : names) map.emplace(n, 1.0);
    std::vector<const char*> raw;
    for (const auto& n : names) raw.push_back(n.c_str());
    for (auto _ : state)
        for (int i = 0; i < k_lookups; ++i) {
            // Each find builds a temporary std::string from the C string, and that cost is part of
            // the measured time. Every name was inserted above, so the iterator can be
            // dereferenced without a test.
            auto it = map.find(raw[i % k_fields]);
            benchmark::DoNotOptimize(&it->second);
        }
}

// The caller owns the ten arrays and has to destroy each of them.
std::vector<zxArray*> columns(std::size_t rows)
{
    std::vector<zxArray*> cols;
    for (int k = 0; k < 10; ++k) cols.push_back(zxCreateDoubleMatrix(rows, 1, 0));
    return cols;
}

void BM_table_from_columns(benchmark::State& state)
{
    std::vector<zxArray*> cols = columns(static_cast<std::size_t>(state.range(0)));
    // A zxArray** does not convert to const zxArray**, so the pointers are copied into a vector of
    // the const type.
    std::vector<const zxArray*> ro(cols.begin(), cols.end());
    for (auto _ : state) {
        zxArray* t = zxCreateTableFromColumns(10, ro.data());
        benchmark::DoNotOptimize(t);
        // Only the table goes here; the columns are used again by the next iteration and destroyed
        // after the loop.
        zxDestroyArray(t);
    }
    for (zxArray* c : cols) zxDestroyArray(c);
}

void BM_set_table_column(benchmark::State& state)
{
    const auto rows = static_cast<std::int64_t>(state.range(0));
    std::vector<zxArray*> cols = columns(static_cast<std::size_t>(rows));
    zxArray* t = zxCreateNullTable(rows, 10);
    // The table outlives the iterations, so from the second one on each call replaces a column
    // that is already set.
    for (auto _ : state)
        for (std::int64_t k = 0; k < 10; ++k) zxSetTableColumn(t, k, cols[static_cast<std::size_t>(k)]);
    zxDestroyArray(t);
    for (zxArray* c : cols) zxDestroyArray(c);
}

}  // namespace

BENCHMARK(BM_table_from_columns)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_set_table_column)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_zvx_get_field)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_hash_map_lookup)->Unit(benchmark::kMillisecond);

// Struct and cell builders: struct('x', c) over a 1x1e5 cell against a plain loop filling the
// same field, stacking 1e4 cell rows, and a two-level field store into structs of 1 and 1e4
// fields (the store must not copy the struct).
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {
// The builtins under test (private to the library, declared here to link it).
void builtin_struct(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_cell_vcat_copy(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_setfield_inplace(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
}  // namespace zelv::internal

namespace {

using zelv::za_obj;
using list = std::vector<std::shared_ptr<const za_obj>>;
using outs = std::vector<std::shared_ptr<za_obj>>;

std::shared_ptr<za_obj> numbers_row(long n) {
    auto* c = new zelv::cell_array(1, n);
    for (long k = 0; k < n; ++k) c->data()[k] = std::make_shared<za_obj>(static_cast<double>(k));
    return std::make_shared<za_obj>(zelv::ZA_CELL, c);
}

void BM_StructFromCell(benchmark::State& state) {
    const auto cell = numbers_row(state.range(0));
    const auto name = std::make_shared<za_obj>("x", zelv::ZA_CHAR);
    for (auto _ : state) {
        list in{name, cell};
        outs out{std::make_shared<za_obj>()};
        zelv::internal::builtin_struct(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(BM_StructFromCell)->Arg(100000)->Unit(benchmark::kMillisecond);

// The yardstick: the same struct built directly.
void BM_PlainLoopFill(benchmark::State& state) {
    const auto cell = numbers_row(state.range(0));
    for (auto _ : state) {
        const auto& e = cell->payload<zelv::cell_array>().data();
        auto* s = new zelv::structure(e.dim_vec());
        auto result = std::make_shared<za_obj>(zelv::ZA_STRUCT, s);
        auto& values = *s->create_field_table("x");
        for (long k = 0; k < values.size(); ++k) values[k] = std::make_shared<za_obj>(*e[k]);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_PlainLoopFill)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CellVcatCopyRows(benchmark::State& state) {
    list rows;
    for (long k = 0; k < state.range(0); ++k) rows.push_back(numbers_row(2));
    for (auto _ : state) {
        list in = rows;
        outs out{std::make_shared<za_obj>()};
        zelv::internal::builtin_cell_vcat_copy(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(BM_CellVcatCopyRows)->Arg(10000)->Unit(benchmark::kMicrosecond);

// s.a.b = v into a struct s with n fields and s.a with n fields.
void BM_PathStore(benchmark::State& state) {
    const long n = state.range(0);
    auto s = std::make_shared<za_obj>(zelv::ZA_STRUCT, new zelv::structure());
    auto* a = new zelv::structure();
    for (long k = 0; k < n; ++k) {
        s->payload<zelv::structure>().set_field("f" + std::to_string(k), std::make_shared<za_obj>(1.0), true);
        a->set_field("g" + std::to_string(k), std::make_shared<za_obj>(1.0), true);
    }
    s->payload<zelv::structure>().set_field("a", new za_obj(zelv::ZA_STRUCT, a));
    const auto na = std::make_shared<za_obj>("a");
    const auto nb = std::make_shared<za_obj>("b");
    const auto v = std::make_shared<za_obj>(2.0);
    outs out{nullptr};
    for (auto _ : state) {
        list in{s, na, nb, v};
        zelv::internal::builtin_setfield_inplace(in, out);
    }
}
BENCHMARK(BM_PathStore)->Arg(1)->Arg(10000);

}  // namespace

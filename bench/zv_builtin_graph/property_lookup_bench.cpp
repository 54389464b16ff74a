// Property lookup by name in any letter case against a plain hash lookup of the exact names, over
// the figure's 44 properties.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/property_map.hpp"
#include "schema/schema_registry.hpp"

namespace {

using zelv::graph::PropertyMap;

// Loaded from the schema on the first call and then only read, so both benchmarks search the same
// names and the loading can stay out of their loops.
const PropertyMap& figureTable() {
    static const PropertyMap map = [] {
        PropertyMap m;
        zelv::graph::PropertySchemaRegistry::instance().loadDefaults("Figure", m);
        return m;
    }();
    return map;
}

// Spells each property name in the asked manner, in table order. Only ASCII letters change,
// whatever the locale.
std::vector<std::string> names(int spelling) {
    std::vector<std::string> out;
    for (const auto& e : figureTable().entries()) {
        std::string n = e.name;
        for (std::size_t k = 0; k < n.size(); ++k) {
            char& c = n[k];
            if (spelling == 1 && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            if (spelling == 2 && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            // Lowers capitals at odd positions only: PaperSize becomes Papersize, its S being at
            // position 5, while a name whose only capital is the first letter stays as it is.
            if (spelling == 3 && k % 2 && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        }
        out.push_back(n);
    }
    return out;
}

void PlainHashExactNames(benchmark::State& state) {
    // The baseline table, filled before timing starts, so that the loop measures the lookups
    // alone. It finds exact spellings only, hence names(0) below.
    std::unordered_map<std::string, std::shared_ptr<const zelv::za_obj>> plain;
    for (const auto& e : figureTable().entries()) plain.emplace(e.name, e.value);
    const std::vector<std::string> asked = names(0);
    for (auto _ : state)
        for (const std::string& n : asked) benchmark::DoNotOptimize(plain.find(n));
    // One item is one lookup, so the reported rates compare directly with those of
    // PropertyMapAnyCase.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(asked.size()));
}

void PropertyMapAnyCase(benchmark::State& state) {
    const PropertyMap& map = figureTable();
    // The benchmark argument is the spelling. The strings are prepared here, so changing their
    // case is not timed, only finding them.
    const std::vector<std::string> asked = names(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const std::string& n : asked) benchmark::DoNotOptimize(map.find(n));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(asked.size()));
}

BENCHMARK(PlainHashExactNames);
// 0 as the schema writes them, 1 lower case, 2 upper case, 3 mixed.
BENCHMARK(PropertyMapAnyCase)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

}  // namespace

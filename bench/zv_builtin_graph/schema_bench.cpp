// The property schemas: parsing the whole joined text and building the defaults of every type;
// checking ('Color', 'r') and ('LineWidth', 2) for a line; reading LineSpec texts. Run beside its
// peer by schema_side_by_side.sh.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <zelvara/zv_core/za_obj.hpp>

#include "plotting/name_value.hpp"
#include "properties/property_check.hpp"
#include "schema/schema_registry.hpp"

namespace {

using namespace zelv::graph;

// Every type's schema joined into one text and parsed again from its bytes, then every type's
// defaults built.
void ParseSchemaAndBuildEveryDefault(benchmark::State& state) {
    PropertySchemaRegistry& registry = PropertySchemaRegistry::instance();
    const std::string text = registry.document()->dump();
    for (auto _ : state) {
        const auto doc = nlohmann::ordered_json::parse(text);
        std::size_t properties = 0;
        for (const auto& [type, entries] : doc.items()) {
            PropertyMap map;
            buildDefaultProperties(type, map);
            properties += map.size();
        }
        benchmark::DoNotOptimize(properties);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

// 1e5 times the pair of checks a line's set(Color='r', LineWidth=2) makes.
void ValidateColorAndLineWidth(benchmark::State& state) {
    const auto red = std::make_shared<const zelv::za_obj>("r", zelv::ZA_CHAR);
    const auto two = std::make_shared<const zelv::za_obj>(2.0);
    for (auto _ : state) {
        for (int k = 0; k < 100000; ++k) {
            std::string color = "Color", width = "LineWidth";
            value_ptr a, b;
            benchmark::DoNotOptimize(validatePropertyValue("Line", color, red, a));
            benchmark::DoNotOptimize(validatePropertyValue("Line", width, two, b));
        }
    }
}

// 1e5 LineSpec texts, of one to three tokens.
void ParseLineSpecs(benchmark::State& state) {
    const char* specs[] = {"r--o", "-", ":*", "k", "-.square", "g^", "--", "bd:", "pentagram", "m-x"};
    for (auto _ : state) {
        for (int k = 0; k < 100000; ++k) {
            NameValueMap map;
            parseLineSpec(specs[k % 10], map, true);
            benchmark::DoNotOptimize(map.order.size());
        }
    }
}

BENCHMARK(ParseSchemaAndBuildEveryDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidateColorAndLineWidth)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseLineSpecs)->Unit(benchmark::kMillisecond);

}  // namespace

// Display of a 10,000-row table with numeric, text, logical, cell and datetime variables.
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Builds one table with six variables, then times its conversion to text. The payloads are filled
// through raw pointers, wrapped in za_obj values with matching type tags, and gathered into the
// table. This count sets the rows of each variable and the bound of the fill loop, so they stay in
// step.
constexpr long n_rows = 10000;

zelv::za_obj big_table() {
    auto* x = new zelv::matrix<double>({n_rows, 2});
    auto* id = new zelv::matrix<int>({n_rows, 1});
    auto* flag = new zelv::matrix<bool>({n_rows, 1});
    std::vector<std::string> names;
    auto* cell = new zelv::cell_array(std::vector<long>{n_rows, 1});
    auto* when = new zelv::datetime(std::vector<long>{n_rows, 1});
    when->set_timezone("UTC");
    when->set_format("uuuu-MM-dd HH:mm");
    for (long i = 0; i < n_rows; ++i) {
        x->data()[i] = i * 0.37 + 0.001;
        // Storage is column by column: the second column of x starts at offset n_rows.
        x->data()[i + n_rows] = -i * 1.5;
        // Scatters the ids instead of counting up: i = 13 gives 102947 % 100003 = 2944.
        id->data()[i] = static_cast<int>(i * 7919 % 100003);
        flag->data()[i] = i % 3 == 0;
        names.push_back("name_" + std::to_string(i));
        // Each cell gets its own scalar object, so the display also meets 10,000 separate small
        // values.
        cell->data().data()[i] = std::make_shared<zelv::za_obj>(static_cast<double>(i));
        when->data().data()[i] = 1.6e12 + i * 3600000.0;
    }
    std::vector<std::shared_ptr<const zelv::za_obj>> vars{
        std::make_shared<const zelv::za_obj>(zelv::ZA_DOUBLE, x),
        std::make_shared<const zelv::za_obj>(zelv::ZA_INT32, id),
        std::make_shared<const zelv::za_obj>(zelv::ZA_LOGICAL, flag),
        std::make_shared<const zelv::za_obj>(names, n_rows, 1),
        std::make_shared<const zelv::za_obj>(zelv::ZA_CELL, cell),
        std::make_shared<const zelv::za_obj>(zelv::ZA_DATETIME, when),
    };
    auto* t = new zelv::table(vars);
    // The names follow the order of vars, so a variable added or moved there needs the same change
    // here.
    t->col_names({"X", "Id", "Flag", "Name", "Cell", "When"});
    return zelv::za_obj(zelv::ZA_TABLE, t);
}

void BM_obj2str_table_10000_rows(benchmark::State& state) {
    const zelv::za_obj value = big_table();
    long bytes = 0;
    for (auto _ : state) {
        std::string text = zelv::internal::obj2str(value, 80);
        // The text has the same length each time, so the last size multiplied by the iterations
        // gives the total bytes.
        bytes = static_cast<long>(text.size());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_obj2str_table_10000_rows)->Unit(benchmark::kMillisecond);

}  // namespace

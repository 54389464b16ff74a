// The base workspace's values at the end of the process: kept unfreed only when none of them
// can do anything as it goes; one native object anywhere among them (however deep in cells and
// structs, in any element of a struct array) and every value is freed as before.
#include "eval/lifecycle.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zelv;
using value = std::shared_ptr<za_obj>;

// A native object that counts its destructions.
int native_made = 0, native_gone = 0;
struct counted_native : extern_obj_base {
    ~counted_native() override { ++native_gone; }
};
value native() {
    ++native_made;
    return std::make_shared<za_obj>(static_cast<const extern_obj_base*>(new counted_native()));
}

value cell_of(std::vector<value> items) {
    auto v = std::make_shared<za_obj>(ZA_CELL, new cell_array(1, static_cast<long>(items.size())));
    auto& slots = v->payload<cell_array>().data();
    for (long i = 0; i < static_cast<long>(items.size()); ++i) slots[i] = items[i];
    return v;
}

// A 1 x n struct with one field f, element k holding items[k].
value struct_of(std::vector<value> items) {
    auto v = std::make_shared<za_obj>(ZA_STRUCT, new structure(1, static_cast<long>(items.size())));
    auto* f = v->payload<structure>().create_field_table("f");
    for (long i = 0; i < static_cast<long>(items.size()); ++i) (*f)(i) = items[i];
    return v;
}

value text(const char* t) { return std::make_shared<za_obj>(t); }
value number(double x) { return std::make_shared<za_obj>(x); }

// Checked builds never keep them: the leak checker cannot look into the blocks the value model
// maps itself.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool keeps_any = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool keeps_any = false;
#else
constexpr bool keeps_any = true;
#endif
#else
constexpr bool keeps_any = true;
#endif

value nested_cells(int depth, value inner) {
    for (int k = 0; k < depth; ++k) inner = cell_of({inner});
    return inner;
}

TEST(ExitValues, KeptOnlyWhenNothingCanActAsItGoes) {
    struct exit_case {
        const char* name;
        std::function<std::vector<value>()> variables;
        bool kept;
    };
    const std::vector<exit_case> cases = {
        {"numbers, texts, cells and structs of them",
         [] {
             const double row[] = {1, 2, 3};
             const bool flags[] = {true, false};
             return std::vector<value>{std::make_shared<za_obj>(row, 1, 3), text("abc"),
                                       std::make_shared<za_obj>(flags, 1, 2),
                                       cell_of({text("k"), cell_of({number(2), text("")})}),
                                       struct_of({cell_of({text("a")}), number(4)}), nested_cells(20, number(1))};
         },
         true},
        {"a native object alone", [] { return std::vector<value>{native()}; }, false},
        {"a native object deep in cells", [] { return std::vector<value>{text("x"), nested_cells(3, native())}; }, false},
        {"a native object beside texts in a cell",
         [] { return std::vector<value>{cell_of({text("a"), native(), text("b")})}; }, false},
        {"a native object in a struct field",
         [] { return std::vector<value>{struct_of({cell_of({text("p"), native()})})}; }, false},
        {"a native object in the last element of a struct array",
         [] { return std::vector<value>{struct_of({number(1), number(2), native()})}; }, false},
        {"a struct in a cell holding a native object",
         [] { return std::vector<value>{cell_of({number(1), struct_of({native()})})}; }, false},
        {"cells nested past the depth looked into", [] { return std::vector<value>{nested_cells(40, number(1))}; },
         false},
    };
    for (const exit_case& c : cases) {
        SCOPED_TRACE(c.name);
        native_made = native_gone = 0;
        std::vector<std::weak_ptr<za_obj>> watched;
        {
            pcdata base;
            int k = 0;
            for (const value& v : c.variables()) {
                watched.push_back(v);
                const std::string name = "v" + std::to_string(k++);
                (*base.symbols)[name] = std::make_shared<symbol>(name, v);
            }
            keep_base_values_at_exit(base);
            base.clear();
        }
        const bool kept = c.kept && keeps_any;
        for (const auto& w : watched) EXPECT_EQ(!w.expired(), kept);
        // Freed values' native objects went with them.
        if (!kept) {
            EXPECT_EQ(native_gone, native_made);
        }
    }
}

}  // namespace

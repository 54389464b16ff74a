/*
 * Tests the steps that turn duration arguments into values of known kind, type and size.
 * in_args_check classifies a list and reports the display format or raises an error;
 * duration_type_trans converts the data arguments in place, and calc_out_dims derives the result
 * size from them. The kind returned by the first step is the number the other two take.
 */
#include <gtest/gtest.h>

#include <zelvara/zv_builtin_base/duration_args.hpp>
#include <zelvara/zv_core/duration.hpp>

#include "value_helpers.hpp"

using namespace zelv;
using namespace testing_values;

namespace {

// Expected from in_args_check for a wrong count or kind of numeric arguments, and from
// calc_out_dims for a single array without three columns.
const char* const error_a =
    "数值输入数据必须为包含三列的矩阵，或者为三个或四个单独的数值数组。\n 您也可以根据单个数值数组使用 "
    "YEARS、DAYS、HOURS、MINUTES 或 SECONDS 函数创建期间值。";

value dur() { return std::make_shared<za_obj>(ZA_DURATION, new duration(1, 1)); }
value num(double x) { return row<double>({x}); }

}  // namespace

TEST(DurationArgs, KindsOfInput) {
    // Kinds 1, 3 and 4 equal the number of leading numeric arrays, 0 stands for text and 2 for an
    // existing duration. Trailing name and value pairs are not counted: five arguments ending in
    // Format and mm:ss still give 3.
    struct Case { duration_args args; unsigned long kind; const char* format; };
    const Case cases[] = {
        {{num(90)}, 1, "hh:mm:ss"},
        {{num(1), num(30), num(0)}, 3, "hh:mm:ss"},
        {{num(1), num(30), num(0), num(500)}, 4, "hh:mm:ss"},
        {{num(1), num(30), num(0), text("Format"), text("mm:ss")}, 3, "mm:ss"},
        {{text("01:30:00"), text("fo"), str("dd:hh:mm:ss")}, 0, "dd:hh:mm:ss"},
        {{dur(), text("Format"), text("mm:ss")}, 2, "mm:ss"},
        {{num(1), num(30), num(0), text("InputFormat"), text("hh:mm")}, 3, "hh:mm:ss"},  // warns only
    };
    for (auto c : cases) {
        std::string f, inf;
        EXPECT_EQ(in_args_check(c.args, f, inf), c.kind);
        EXPECT_EQ(f, c.format);
    }
    struct Bad { duration_args args; std::string message; };
    const Bad bad[] = {
        {{num(1), num(30)}, error_a},
        {{num(1), num(30), num(0), text("Format")}, "参数的数目不正确。"},
        {{num(1), row<std::complex<double>>({{0, 2}}), num(3)}, "数值输入数据必须为实数。"},
        {{num(1), text("a"), num(3)}, error_a},
        {{text("01:30:00"), text("Format"), text("")}, "显示格式 '' 无效。"},
        {{text("01:30:00"), text("InputFormat"), text("")}, "持续时间的 InputFormat 必须为字符向量或字符串标量。"},
        {{dur(), text("InputFormat"), text("hh:mm")}, "输入为 duration 数组时，不能指定 'InputFormat' 键值对组参数。"},
        {{std::make_shared<za_obj>(ZA_CELL, new cell_array(1, 1))},
         "输入数据必须为数值，或者为包含持续时间文本的字符向量、元胞数组或字符串数组。"},
    };
    for (auto b : bad) {
        std::string f, inf;
        EXPECT_EQ(error_of([&] { in_args_check(b.args, f, inf); }), b.message);
    }
}

TEST(DurationArgs, ConversionsAndSizes) {
    duration_args three{row<int>({1}), array<short>({2, 2}, {1, 2, 3, 4}), row<double>({0})};
    duration_type_trans(three, 3);
    for (const auto& a : three) EXPECT_EQ(a->type(), ZA_DOUBLE);
    EXPECT_EQ(calc_out_dims(three, 3), (std::vector<long>{2, 2}));
    duration_args mismatch{array<double>({2, 2}, {}), array<double>({2, 3}, {}), num(1)};
    EXPECT_EQ(error_of([&] { calc_out_dims(mismatch, 3); }),
              "数值输入数据数组的大小必须相同，或者它们中的任何一个可以为标量。");
    duration_args scalars{num(1), num(2), num(3)};
    EXPECT_EQ(calc_out_dims(scalars, 3), (std::vector<long>{1, 1}));
    duration_args matrix3{array<double>({4, 3}, {})};
    EXPECT_EQ(calc_out_dims(matrix3, 1), (std::vector<long>{4, 1}));
    // in_args_check accepts this same value as kind 1; the three-column rule takes effect here,
    // when the size is worked out.
    duration_args single{num(90)};
    EXPECT_EQ(error_of([&] { calc_out_dims(single, 1); }), error_a);
    // Each row of the character matrix becomes one string, so 2 by 8 gives 2 by 1.
    duration_args texts{array<char>({2, 8}, {})};
    duration_type_trans(texts, 0);
    EXPECT_EQ(texts[0]->type(), ZA_STRING);
    EXPECT_EQ(calc_out_dims(texts, 0), (std::vector<long>{2, 1}));
}

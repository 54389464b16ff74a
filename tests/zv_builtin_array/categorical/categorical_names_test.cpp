// Default category names do not follow the process locale: a global locale with a decimal comma
// and digit grouping changes no name.
#include <gtest/gtest.h>

#include <complex>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "categorical/categorical_builtins.hpp"

using namespace zelv;
using namespace zelv::internal;

namespace {

struct comma_grouping : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class GlobalLocale : public ::testing::Test {
protected:
    // The new locale owns the facet, so it needs no delete. Starting from the classic locale
    // changes number punctuation alone.
    void SetUp() override { previous_ = std::locale::global(std::locale(std::locale::classic(), new comma_grouping)); }
    // The locale is process-wide, so leaving it in place would affect later tests.
    void TearDown() override { std::locale::global(previous_); }
    std::locale previous_;
};

// Passes a 1xN matrix, with the value set if given, and drops the name at index 0.
template <class T>
std::vector<std::string> names_of(std::vector<T> values, std::shared_ptr<const za_obj> valueset = nullptr) {
    auto* m = new matrix<T>(1, static_cast<long>(values.size()));
    for (std::size_t k = 0; k < values.size(); ++k) m->data()[k] = values[k];
    cat_inputs in{std::make_shared<const za_obj>(matrix_elem_traits<T>::code, m)};
    if (valueset) in.push_back(valueset);
    cat_outputs out(1);
    builtin_categorical(in, out);
    const auto& c = out[0]->payload<categorical>();
    return std::vector<std::string>(c.category_names_.begin() + 1, c.category_names_.end());
}

TEST_F(GlobalLocale, NumericNamesKeepThePointAndNoGrouping) {
    // Beside fractions, 123456 is shortened to five significant digits; the whole-number list
    // below keeps 1234567 in full.
    EXPECT_EQ(names_of<double>({2.5, 100000, 0.5, 123456}),
              (std::vector<std::string>{"0.5", "2.5", "1e+05", "1.2346e+05"}));
    EXPECT_EQ(names_of<double>({1234567, 3}), (std::vector<std::string>{"3", "1234567"}));
    EXPECT_EQ(names_of<std::complex<double>>({{0.5, -0.25}}), (std::vector<std::string>{"0.5+-0.25i"}));
    auto* vs = new matrix<double>(1, 2);
    vs->data()[0] = 1.5, vs->data()[1] = 0;
    // Value-set names keep the given order, use six decimals and include values absent from the
    // data.
    EXPECT_EQ(names_of<bool>({true}, std::make_shared<const za_obj>(ZA_DOUBLE, vs)),
              (std::vector<std::string>{"1.500000", "0.000000"}));
}

}  // namespace

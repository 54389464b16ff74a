#pragma once
// Values and an axes fixture shared by the graphics object tests.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"
#include "support/graph_stand_in.hpp"

namespace graph_test::objects {

using zelv::graph::value_ptr;

inline value_ptr array(const std::vector<long>& dims, const std::vector<double>& data) {
    auto* m = new zelv::matrix<double>(dims);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = data[static_cast<std::size_t>(k)];
    return zelv::graph::GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}
inline value_ptr row(const std::vector<double>& v) { return array({1, static_cast<long>(v.size())}, v); }
inline value_ptr column(const std::vector<double>& v) { return array({static_cast<long>(v.size()), 1}, v); }

inline zelv::graph::NameValueMap mapOf(const std::vector<std::pair<std::string, value_ptr>>& pairs) {
    zelv::graph::NameValueMap m;
    for (const auto& [n, v] : pairs) m.set(n, v);
    return m;
}

// The message of the invalid_argument f throws; empty when it throws none.
inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

inline std::vector<double> numbers(const value_ptr& v) { return v ? zelv::graph::numbersOf(*v) : std::vector<double>{}; }

// Axes in a figure, holding further plots, with seven distinct colour-order rows (row r is
// (r+1)/10 + (0, 0.01, 0.02)) and the parula colormap.
class ColourOrderAxes : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
        std::vector<double> order;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 7; ++r) order.push_back((r + 1) / 10.0 + c / 100.0);
        axes->setProperty("ColorOrder", array({7, 3}, order));
        axes->GraphicsBase::setProperty("Colormap", graph_test::text("parula"));
    }
    void TearDown() override { graph_test::clearObjects(); }

    zelv::graph::Figure* figure = nullptr;
    zelv::graph::Axes* axes = nullptr;
};

}  // namespace graph_test::objects

// morebins on objects the language cannot make: a bivariate histogram without two stored counts.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_value.hpp"
#include "objects/histogram_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/histogram2_plots.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;

class BinSteps : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
    }
    void TearDown() override { graph_test::clearObjects(); }

    // Runs morebinsBody on one handle and returns the message of its refusal, or an empty text if
    // it goes through. Other exception types are not caught and fail the test.
    std::string refusal(const value_ptr& handle) {
        inputs_t in{handle};
        outputs_t out{std::make_shared<zelv::za_obj>()};
        try {
            morebinsBody(in, out);
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
        return {};
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

TEST_F(BinSteps, TwoCountStepRefusesAnObjectWithoutTwoCounts) {
    auto* h = new Histogram2Object(axes->handle, "Histogram2", "Histogram2");
    for (const std::vector<double>& counts : {std::vector<double>{}, std::vector<double>{4}}) {
        // The qualified call goes past Histogram2Object's own setter and so stores counts of
        // length 0 and 1. The step must refuse them and leave the stored value as it was.
        h->GraphicsBase::setProperty("NumBins", rowValue(counts));
        EXPECT_EQ(refusal(handleValueOf(*h)), "请输入直方图对象。");
        EXPECT_EQ(h->getDoubleVectorProperty("NumBins"), counts);
    }
    // The same object with two counts is accepted, which shows that the refusals came from the
    // counts alone. Both directions grow by one, from {4, 5} to {5, 6}.
    h->GraphicsBase::setProperty("NumBins", rowValue({4, 5}));
    EXPECT_EQ(refusal(handleValueOf(*h)), "");
    EXPECT_EQ(h->getDoubleVectorProperty("NumBins"), (std::vector<double>{5, 6}));
}

}  // namespace

// sortx and sorty: the displayed columns (or rows) of a heat map reordered by the colour values of
// named rows (or columns); the data stay, only the display list moves.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/heatmap_chart.hpp"
#include "objects/value_text.hpp"
#include "plot2d/heatmap_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "properties/property_check.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// The tolerance is absolute. 0.1 + 0.2 and 0.3 differ by about 5.6e-17 and tie, while from 1
// upward neighbouring doubles are at least this far apart, so there only equal values tie.
constexpr double tieTolerance = 2.220446049250313e-16;
const char* const notChart = "第一个输入参数必须为 HeatmapChart 对象。";
const char* const badVector = "请将排序向量指定为一个字符向量、字符串数组或字符向量元胞数组。";
const char* const badDirection = "排序方向必须为 'ascend' 或 'descend'。";
const char* const directionCount = "排序方向必须指定一个方向，或者为列排序向量的每一个元素都指定方向。";
const char* const badName = "参数名称必须为 'MissingPlacement'。";
const char* const badPlacement = "'MissingPlacement' 值必须为 'auto'、'first' 或 'last'。";

// The type test relies on the order of the ZA_ enumerators. A null pointer does not count as
// empty, and neither does a cell.
bool isEmptyArray(const value_ptr& v) {
    return v && ((v->type() >= ZA_INT8 && v->type() <= ZA_LOGICAL) || v->type() == ZA_STRING) && numelOf(*v) == 0;
}

// The sort vector's labels: texts, or one label per character of a character matrix.
std::vector<std::string> sortLabels(const value_ptr& v) {
    // A character array that is not a single row is split into its characters in storage order, so
    // each becomes a label of its own. A single row falls through and is converted as one text.
    if (v->type() == ZA_CHAR && !(ndimsOf(*v) == 2 && rowsOf(*v) <= 1)) {
        std::vector<std::string> out;
        const auto& m = v->payload<matrix<char>>();
        for (long k = 0; k < m.size(); ++k) out.emplace_back(1, m(k));
        return out;
    }
    std::vector<std::string> out;
    bool text = false;
    // A conversion that throws is treated like one that reports failure, so both end in the same
    // message about the sort vector.
    try {
        text = (v->type() == ZA_CHAR || v->type() == ZA_STRING || v->type() == ZA_CELL) && toStringList(v, out);
    } catch (const std::exception&) {
        text = false;
    }
    if (!text) msg::arg_error(badVector);
    return out;
}

std::string lower(std::string s) {
    // The detour through unsigned char is needed because std::tolower is undefined for negative
    // char values, which bytes of non-ASCII text can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isTextValue(const value_ptr& v) { return v && isTextScalar(*v); }

// -1 when a goes before b, 1 when after, 0 for a tie at this level.
int compareKeys(double a, double b, bool ascending, const std::string& missing) {
    const bool an = std::isnan(a), bn = std::isnan(b);
    if (an && bn) return 0;
    if (an || bn) {
        // Under "auto" the place of NaN follows the direction of this level: last when ascending,
        // first when descending.
        const bool nanLast = missing == "last" || (missing == "auto" && ascending);
        // Exactly one key is NaN here. If it is a and NaN goes last, both sides are true and the
        // result is 1, so a goes after b; if it is b, the sides differ and a goes before.
        return an == nanLast ? 1 : -1;
    }
    // Two equal infinities give a NaN difference, fail this test and both comparisons below, and
    // still end as a tie at the final return.
    if (std::abs(a - b) < tieTolerance) return 0;
    if (a < b) return ascending ? -1 : 1;
    if (a > b) return ascending ? 1 : -1;
    return 0;
}

}  // namespace

// Appends to positions and directions in step, one pair per name found in the data, so each sort
// level keeps its own direction even when an earlier name was skipped. Both lists are read by one
// index, so directions needs at least as many entries as names.
void matchSortLabels(const GraphicsBase& chart, HeatmapSortRequest& request, const std::vector<std::string>& names,
                     const std::vector<std::string>& directions) {
    const bool x = request.axis == 'x';
    const char* message = x ? "排序向量中的所有元素都必须存在于 'YData' 或 'YDisplayData' 向量中。"
                            : "排序向量中的所有元素都必须存在于 'XData' 或 'XDisplayData' 向量中。";
    if (names.empty()) msg::arg_error(message);
    const std::vector<std::string> labels = chart.getStringVectorProperty(x ? "YData" : "XData");
    const std::vector<std::string> shown = chart.getStringVectorProperty(x ? "YDisplayData" : "XDisplayData");
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first match wins when a label occurs more than once. Positions count from 0: with
        // YData "a", "b", "c" the name "c" gives 2.
        const auto at = std::find(labels.begin(), labels.end(), names[i]);
        if (at != labels.end()) {
            request.positions.push_back(at - labels.begin());
            request.directions.push_back(directions[i]);
        } else if (std::find(shown.begin(), shown.end(), names[i]) == shown.end()) {
            msg::arg_error(message);
        }
    }
}

// Entry i of the result is the old position of the item to show at place i. Keys 3, 1, NaN under
// "auto" give 1, 0, 2 when ascending and 2, 0, 1 when descending. Every level must hold at least
// count keys.
std::vector<std::size_t> sortedDisplayOrder(const std::vector<std::vector<double>>& keys,
                                            const std::vector<std::string>& directions, const std::string& missing,
                                            std::size_t count) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (keys.empty()) return order;
    std::vector<char> ascending(keys.size());
    // A level without a direction, or with any text other than "ascend" in whatever case, is
    // sorted descending; the caller has to check the words beforehand.
    for (std::size_t k = 0; k < keys.size(); ++k)
        ascending[k] = k < directions.size() && equalsIgnoringCase(directions[k], "ascend");
    // The first level travels with the item, negated for a descending sort, so that most
    // comparisons touch only the items themselves.
    struct Item {
        double key;
        std::size_t index;
    };
    const bool up = ascending[0] != 0;
    // This covers the first level only. Later levels place their NaN through compareKeys, each by
    // its own direction.
    const bool nanLast = missing == "last" || (missing == "auto" && up);
    std::vector<Item> items(count);
    // Negating turns a descending sort into an ascending one without reversing ties, which keep
    // their displayed order. NaN stays NaN when negated, so the partition below still finds it.
    for (std::size_t i = 0; i < count; ++i) items[i] = {up ? keys[0][i] : -keys[0][i], i};
    // Starts at level 1 because the callers have already settled level 0. Returning false on a
    // full tie leaves the order to the stable sort.
    const auto laterLevels = [&](const Item& a, const Item& b) {
        for (std::size_t k = 1; k < keys.size(); ++k) {
            const int c = compareKeys(keys[k][a.index], keys[k][b.index], ascending[k] != 0, missing);
            if (c != 0) return c < 0;
        }
        return false;
    };
    // Missing first-level keys form one block, ordered by the later levels only.
    const auto numbers = std::stable_partition(items.begin(), items.end(), [](const Item& i) { return !std::isnan(i.key); });
    const bool deeper = keys.size() > 1;
    // Keys within the tolerance tie, and so do two equal infinities (their difference is NaN).
    if (deeper) {
        std::stable_sort(items.begin(), numbers, [&](const Item& a, const Item& b) {
            // The sign of the difference decides: keys 1 and 2 give d = 1, so a goes first. Only
            // differences inside the tolerance reach the later levels.
            const double d = b.key - a.key;
            if (d >= tieTolerance) return true;
            if (d <= -tieTolerance) return false;
            return laterLevels(a, b);
        });
        std::stable_sort(numbers, items.end(), laterLevels);
    } else {
        // With a single level the NaN block needs no sort, as the stable partition has kept it in
        // displayed order.
        std::stable_sort(items.begin(), numbers, [](const Item& a, const Item& b) { return b.key - a.key >= tieTolerance; });
    }
    // The partition left the numbers in front. The rotation swaps the two blocks and keeps the
    // order inside each.
    if (!nanLast) std::rotate(items.begin(), numbers, items.end());
    for (std::size_t i = 0; i < count; ++i) order[i] = items[i].index;
    return order;
}

// The argument count decides the layout: 2 is chart and labels, 3 adds directions, 4 adds a name
// and value without directions, and 5 has both. With the chart alone the sort uses the first
// displayed row or column.
void sortHeatmap(inputs_t& in, outputs_t& out, char axis) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 5) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    if (isHandleOfType(in[0], "HeatmapChart", false) != 0) msg::arg_error(notChart);
    const za_obj* given = in[0].get();
    // Keeps the value taken out of a one-element cell alive, since given is a raw pointer into it
    // and the list of elements ends with its block.
    value_ptr element;
    if (given->type() == ZA_CELL) {
        const std::vector<value_ptr> elements = cellElements(in[0]);
        if (elements.size() != 1) msg::arg_error(notChart);
        element = elements[0];
        given = element.get();
    }
    auto* chart = dynamic_cast<HeatmapChartObject*>(HandleRegistry::instance().find(handleOfValue(*given)));
    if (!chart) msg::arg_error(notChart);

    const bool x = axis == 'x';
    const char* displayName = x ? "XDisplayData" : "YDisplayData";
    const std::size_t n = in.size();
    std::vector<std::vector<double>> keys;
    HeatmapSortRequest request;
    request.axis = axis;
    const value_ptr colorData = chart->getPropertyValue("ColorData");
    const std::vector<std::string> shown = chart->getStringVectorProperty(displayName);
    bool sorting = false;
    // With empty ColorData the arguments after the chart are not examined and nothing is
    // reordered, but the chart is still refreshed and the outputs are filled.
    if (!isEmptyArray(colorData)) {
        if (n == 1) {
            // The first displayed row (or column); equal keys keep their displayed order.
            const std::vector<std::vector<double>> display = chart->getMatrixProperty("ColorDisplayData");
            if (!display.empty() && !display[0].empty()) {
                std::vector<double> line;
                if (x)
                    line = display[0];
                else
                    for (const auto& r : display) line.push_back(r.empty() ? std::nan("") : r[0]);
                // The line was read from the displayed matrix, so its entries line up with shown
                // without any lookup by label. Missing placement stays "auto", which puts NaN last
                // here.
                keys.push_back(line);
                request.directions = {"ascend"};
                sorting = true;
            }
        } else {
            const std::vector<std::string> labels = sortLabels(in[1]);
            std::vector<std::string> directions(labels.size(), "ascend");
            if (n == 3 || n == 5) {
                std::vector<std::string> given;
                bool text = false;
                try {
                    text = isTextValue(in[2]) || in[2]->type() == ZA_STRING || in[2]->type() == ZA_CELL;
                    text = text && toStringList(in[2], given);
                } catch (const std::exception&) {
                    text = false;
                }
                if (!text) msg::arg_error(badDirection);
                if (given.empty() || (given.size() != 1 && given.size() != labels.size())) msg::arg_error(directionCount);
                // A single direction is repeated for every label, so from here on labels and
                // directions have the same length, as matchSortLabels requires.
                directions = given.size() == 1 ? std::vector<std::string>(labels.size(), given[0]) : given;
            }
            matchSortLabels(*chart, request, labels, directions);
            // Every argument is checked, also when no named label has data.
            if (n == 3 || n == 5)
                for (const std::string& d : directions)
                    if (!equalsIgnoringCase(d, "ascend") && !equalsIgnoringCase(d, "descend")) msg::arg_error(badDirection);
            if (n == 4 || n == 5) {
                // The pair is counted from the end, so the same indices serve with and without a
                // direction argument.
                const value_ptr& name = in[n - 2];
                if (!isTextValue(name) || !equalsIgnoringCase(textOf(*name).value_or(""), "MissingPlacement"))
                    msg::arg_error(badName);
                const value_ptr& value = in[n - 1];
                if (!isTextValue(value)) msg::arg_error(badPlacement);
                // Lower case is needed beyond the check below, because the sort compares this text
                // exactly with "last" and "auto".
                request.missingPlacement = lower(textOf(*value).value_or(""));
                if (request.missingPlacement != "auto" && request.missingPlacement != "first" &&
                    request.missingPlacement != "last")
                    msg::arg_error(badPlacement);
            }
            // Positions are empty when every label was found only in the display list; the
            // displayed order then stays as it is.
            if (!request.positions.empty()) {
                const std::vector<std::vector<double>> data = chart->getMatrixProperty("ColorData");
                const std::vector<std::string> labelsOfItems = chart->getStringVectorProperty(x ? "XData" : "YData");
                const std::string method = chart->getStringProperty("ColorMethod");
                // Under "sum" and "count" an item without data gets the key 0 and sorts among the
                // numbers. Under other methods it gets NaN and follows the missing placement.
                const double missing =
                    equalsIgnoringCase(method, "sum") || equalsIgnoringCase(method, "count") ? 0.0 : std::nan("");
                const long rows = static_cast<long>(data.size()), cols = rows ? static_cast<long>(data[0].size()) : 0;
                for (std::int64_t p : request.positions) {
                    std::vector<double> level;
                    for (const std::string& item : shown) {
                        const auto at = std::find(labelsOfItems.begin(), labelsOfItems.end(), item);
                        // Displayed items are looked up by label because their order may differ
                        // from that of the data; -1 marks one that the data do not hold.
                        const long m = at == labelsOfItems.end() ? -1 : static_cast<long>(at - labelsOfItems.begin());
                        // For 'x' the row p is fixed and the column varies: p = 2 and an item at
                        // data column 0 read data[2][0]. For 'y' the same numbers read data[0][2].
                        const long r = x ? static_cast<long>(p) : m, c = x ? m : static_cast<long>(p);
                        level.push_back(m < 0 || r >= rows || c >= cols ? missing : data[r][c]);
                    }
                    keys.push_back(std::move(level));
                }
                sorting = true;
            }
        }
    }
    if (sorting) {
        const std::vector<std::size_t> order =
            sortedDisplayOrder(keys, request.directions, request.missingPlacement, shown.size());
        std::vector<std::string> next;
        next.reserve(order.size());
        for (std::size_t i : order) next.push_back(shown[i]);
        chart->setProperty(displayName, makeStringVectorValue(next));
    }
    chart->refresh();
    // An output that arrives as ZA_VOID with the lowest flag bit set is left untouched. Otherwise
    // it gets a new za_obj, read after the new order was set and the chart refreshed.
    if (!(out[0] && out[0]->type() == ZA_VOID && (out[0]->payload<za_void_flag>() & 1))) {
        const value_ptr v = chart->getPropertyValue("ColorDisplayData");
        out[0] = v ? std::make_shared<za_obj>(*v) : std::make_shared<za_obj>();
    }
    if (out.size() == 2) {
        const value_ptr v = chart->getPropertyValue(displayName);
        out[1] = v ? std::make_shared<za_obj>(*v) : std::make_shared<za_obj>();
    }
    CallBack::instance().post(chart->parent, -1, -1);
}

}  // namespace zelv::graph

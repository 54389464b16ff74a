// morebins and fewerbins: about ten percent more or fewer bins for drawn histograms, after which
// the object's type recomputes its bins and counts.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/histogram_objects.hpp"
#include "objects/value_text.hpp"
#include "objects/type_handlers.hpp"
#include "plot2d/histogram2_plots.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

enum class Step { more, fewer };

const char* const notHistogram = "请输入直方图对象。";

// An exact match on the type name. Other accepted types go down the two-count path, where NumBins
// holds an x and a y count.
bool hasOneCount(const GraphicsBase& o) { return o.typeName == "Histogram"; }

// Accepts a type name that contains "Histogram" anywhere, then demands two counts unless the name
// is exactly that word. The code depends on msg::arg_error not returning, because o is
// dereferenced right after the null test.
GraphicsBase* histogramFromHandle(const za_obj& handle) {
    GraphicsBase* o = HandleRegistry::instance().find(handleOfValue(handle));
    if (!o || o->typeName.find("Histogram") == std::string::npos) msg::arg_error(notHistogram);
    // The two-count step reads an x and a y count; an object without both cannot take it.
    if (!hasOneCount(*o) && o->getDoubleVectorProperty("NumBins").size() < 2) msg::arg_error(notHistogram);
    return o;
}

// Takes one handle, a cell of handles, or a cell whose elements may themselves be cells of
// handles; a third level is refused. Empty cells are refused at both levels, so objects is never
// empty on return and callers may use front(). A handle listed twice stays in the list twice and
// is stepped twice.
void collectHistograms(const value_ptr& input, std::vector<GraphicsBase*>& objects) {
    if (input->type() == ZA_CELL) {
        const auto& cell = input->payload<cell_array>();
        if (cell.is_empty()) msg::arg_error(notHistogram);
        for (long k = 0; k < cell.size(); ++k) {
            const value_ptr& e = cell.data()(k);
            if (e && e->type() == ZA_CELL) {
                const auto& inner = e->payload<cell_array>();
                if (inner.is_empty()) msg::arg_error(notHistogram);
                for (long j = 0; j < inner.size(); ++j) {
                    const value_ptr& s = inner.data()(j);
                    if (!s || s->type() != ZA_STRUCT || !isHandleStruct(*s)) msg::arg_error(notHistogram);
                    objects.push_back(histogramFromHandle(*s));
                }
            } else if (e && e->type() == ZA_STRUCT) {
                if (!isHandleValue(e)) msg::arg_error(notHistogram);
                objects.push_back(histogramFromHandle(*e));
            } else {
                msg::arg_error(notHistogram);
            }
        }
    } else if (input->type() == ZA_STRUCT) {
        if (!isHandleValue(input)) msg::arg_error(notHistogram);
        objects.push_back(histogramFromHandle(*input));
    } else {
        msg::arg_error(notHistogram);
    }
    // One common type keeps the result regular, with one or two counts per object, and lets the
    // caller judge the direction argument by the first object alone.
    for (const GraphicsBase* o : objects)
        if (o->typeName != objects.front()->typeName) msg::arg_error("当输入多个直方图对象时，类型必须一致。");
}

// Rounding away from n makes the count move even when it is small: 15 gives 16.5 and then 17,
// while 5 gives 4.5 and then 4. Stepping down from 1 gives 0, which is raised back to 1.
double stepped(double n, Step step) {
    // The product is formed in double precision: 1.1 * 50 rounds up to 56.
    return step == Step::more ? std::ceil(1.1 * n) : std::max(1.0, std::floor(0.9 * n));
}

void stepHistogramBins(GraphicsBase& o, Step step, std::vector<double>& counts, const std::string& direction) {
    value_ptr next;
    if (hasOneCount(o)) {
        const double n = stepped(o.getDoubleProperty("NumBins"), step);
        counts.push_back(n);
        next = rowValue({n});
        // Raised before the dispatch below, so the type's handler runs with the flag already set.
        if (auto* h = dynamic_cast<HistogramObject*>(&o)) h->polarUpdateFlag = true;
    } else {
        std::vector<double> v = o.getDoubleVectorProperty("NumBins");
        v.resize(2);
        // The tests are negated so that "both" passes the two of them. With [15 20], more and "x",
        // the result is [17 20], and the unchanged 20 is still reported in counts.
        if (direction != "y") v[0] = stepped(v[0], step);
        if (direction != "x") v[1] = stepped(v[1], step);
        counts.push_back(v[0]);
        counts.push_back(v[1]);
        next = rowValue(v);
    }
    // The property is stored before the dispatch, so a handler that reads it back finds the new
    // count.
    o.setProperty("NumBins", next);
    dispatchByTypeName({&o}, {{"NumBins", next}});
}

void changeHistogramBins(inputs_t& in, outputs_t& out, Step step) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    std::vector<GraphicsBase*> objects;
    // All handles are resolved before the first one is changed, so a bad element in a cell leaves
    // the earlier histograms as they were.
    collectHistograms(in[0], objects);
    std::string direction = "both";
    if (in.size() == 2) {
        if (objects.front()->typeName == "Histogram") msg::arg_error("当指定为 Histogram 对象时，不支持指定 direction 参数。");
        const char* wrong = "direction 参数支持输入以下三个值之一：'x'、'y'、'both'。";
        try {
            direction = in[1]->as_string();
        } catch (const std::invalid_argument&) {
            msg::arg_error(wrong);
        }
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values, which bytes of non-ASCII text can be.
        for (char& c : direction) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (direction != "x" && direction != "y" && direction != "both") msg::arg_error(wrong);
    }
    std::vector<double> counts;
    std::vector<std::int32_t> parents;
    for (GraphicsBase* o : objects) {
        stepHistogramBins(*o, step, counts, direction);
        parents.push_back(o->parent);
    }
    // unique drops neighbouring repeats, so parents 3, 3, 5 become 3, 5 and histograms listed
    // together under one parent cost one refresh.
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    std::vector<std::int32_t> figures;
    for (std::int32_t p : parents)
        if (GraphicsBase* parent = HandleRegistry::instance().find(p)) {
            // Refreshing waits until the whole list has been stepped, so a parent with several
            // histograms is not refreshed between their changes.
            parent->refresh();
            figures.push_back(figureOf(p));
        }
    figures.erase(std::unique(figures.begin(), figures.end()), figures.end());
    for (std::int32_t f : figures) CallBack::instance().post(f, -1, -1);
    // The counts follow the input order; two-count objects contribute x then y, so two of them
    // give four numbers.
    out[0] = std::const_pointer_cast<za_obj>(makeRealVectorValue(counts, 1));
}

}  // namespace

void morebinsBody(inputs_t& in, outputs_t& out) { changeHistogramBins(in, out, Step::more); }
void fewerbinsBody(inputs_t& in, outputs_t& out) { changeHistogramBins(in, out, Step::fewer); }

}  // namespace zelv::graph

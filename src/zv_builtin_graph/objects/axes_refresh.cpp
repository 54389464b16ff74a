// The axes refresh: limits and labels, the position in the parent, the view, linked limits.
#include <algorithm>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

value_ptr* LinkState::find(const std::string& name) {
    for (auto& [n, v] : values)
        if (n == name) return &v;
    return nullptr;
}

Axes::~Axes() {
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t h : links.axes) {
        auto* partner = dynamic_cast<Axes*>(registry.find(h));
        if (!partner || partner == this) continue;
        std::vector<std::int32_t>& list = partner->links.axes;
        list.erase(std::remove(list.begin(), list.end(), handle), list.end());
        if (list.empty()) {
            partner->links.values.clear();
            for (bool& f : partner->links.force) f = false;
        }
    }
}

void Axes::refresh() {
    // A refresh put off earlier has nothing left to do.
    refreshPutOff = false;
    updateLimits();
    updateTickLabels();
    relayout();
    if (homeViewPending || scaleChanged) saveHomeView();
    scaleChanged = false;
}

namespace {
int linkIndex(const std::string& name) { return name == "XLim" ? 0 : name == "YLim" ? 1 : 2; }

// Placed by the layout of any axes of the figure's current grid.
bool inFigureGrid(const Figure& figure, const Axes& axes) {
    return axes.autoLayout && !axes.beingDeleted && !axes.gridSpan.empty() && axes.gridRow == figure.gridRows() &&
           axes.gridColumn == figure.gridColumns();
}
}  // namespace

void Axes::relayout() {
    GraphicsBase* owner = HandleRegistry::instance().find(parent);
    auto* figure = owner && owner->typeName == "Figure" ? dynamic_cast<Figure*>(owner) : nullptr;
    // The view changes limits only under a manual data aspect ratio; otherwise the partners can
    // take the limits before the layout, and a partner in this axes' grid lays out the whole grid
    // once for both.
    if (links.axes.empty() || !equalsIgnoringCase(getStringProperty("DataAspectRatioMode"), "auto")) {
        if (figure) layoutPositions(figure, this);
        updatePixelRect();
        updateView();
        propagateLinkedLimits();
        return;
    }
    const std::vector<Axes*> touched = pushLinkedLimits();
    const bool placedWithPartners =
        figure && inFigureGrid(*figure, *this) && std::any_of(touched.begin(), touched.end(), [&](const Axes* q) {
            return q->parent == parent && inFigureGrid(*figure, *q);
        });
    if (figure && !placedWithPartners) layoutPositions(figure, this);
    placeLinkedPartners(touched);
    updatePixelRect();
    updateView();
    finishLinkedPartners(touched);
}

void Axes::propagateLinkedLimits() {
    const std::vector<Axes*> touched = pushLinkedLimits();
    placeLinkedPartners(touched);
    finishLinkedPartners(touched);
}

std::vector<Axes*> Axes::pushLinkedLimits() {
    std::vector<Axes*> touched;
    if (links.axes.empty()) return touched;
    HandleRegistry& registry = HandleRegistry::instance();
    bool changed = false;
    for (std::size_t k = 0; k < links.axes.size(); ++k) {
        auto* other = dynamic_cast<Axes*>(registry.find(links.axes[k]));
        if (!other) continue;
        const bool last = k + 1 == links.axes.size();
        for (auto& [name, stored] : links.values) {
            const std::vector<double> current = getDoubleVectorProperty(name);
            if (!links.force[linkIndex(name)] && stored) {
                const std::vector<double> previous = numbersOf(*stored);
                bool same = previous.size() == current.size();
                for (std::size_t i = 0; same && i < current.size(); ++i) same = current[i] == previous[i];
                if (same) continue;
            }
            const value_ptr value = rowValue(current);
            other->setProperty(name, value);
            if (value_ptr* theirs = other->links.find(name))
                *theirs = value;
            else
                other->links.values.emplace_back(name, value);
            if (last) stored = value;
            changed = true;
        }
        if (!changed) return touched;
        touched.push_back(other);
    }
    for (bool& f : links.force) f = false;
    // The partners' refresh in three passes: limits and labels, then one layout per figure (the
    // layout of one axes of a grid places every axes of that grid), then pixels and views.
    for (Axes* q : touched) {
        for (bool& f : q->links.force) f = false;
        q->updateLimits();
        q->updateTickLabels();
        q->scaleChanged = false;
    }
    return touched;
}

void Axes::placeLinkedPartners(const std::vector<Axes*>& touched) {
    HandleRegistry& registry = HandleRegistry::instance();
    std::vector<std::pair<Figure*, Axes*>> gridLayouts;
    for (Axes* q : touched) {
        Figure* owner = registry.findFigure(q->parent);
        if (!owner || owner->typeName != "Figure") continue;
        if (!inFigureGrid(*owner, *q)) {
            layoutPositions(owner, q);
            continue;
        }
        const auto it = std::find_if(gridLayouts.begin(), gridLayouts.end(), [&](const auto& e) { return e.first == owner; });
        if (it == gridLayouts.end())
            gridLayouts.emplace_back(owner, q);
        else
            it->second = q;
    }
    for (const auto& [owner, q] : gridLayouts) layoutPositions(owner, q);
}

void Axes::finishLinkedPartners(const std::vector<Axes*>& touched) {
    std::vector<std::int32_t> figures;
    for (Axes* q : touched)
        if (q->parent != parent && std::find(figures.begin(), figures.end(), q->parent) == figures.end())
            figures.push_back(q->parent);
    for (Axes* q : touched) {
        q->updatePixelRect();
        q->updateView();
        q->propagateLinkedLimits();
    }
    for (std::int32_t f : figures) CallBack::instance().post(f, -1, -1);
}

}  // namespace zelv::graph

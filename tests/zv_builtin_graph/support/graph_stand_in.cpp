#include "support/graph_stand_in.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_base.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "queue/deferred.hpp"

namespace graph_test {

namespace {

constinit std::atomic<bool> standInGone{false};

// A query reaching the stand-in after its destruction would use freed members.
void checkStandInAlive() {
    if (!standInGone.load()) return;
    std::fputs("the stand-in was asked after it was destroyed\n", stderr);
    std::_Exit(3);
}

void fevalEntry(std::vector<std::shared_ptr<const zelv::za_obj>>& in, std::vector<std::shared_ptr<zelv::za_obj>>& out) {
    std::function<void(inputs&, outputs&)> f;
    {
        std::lock_guard lock(standIn().mutex);
        f = standIn().feval;
    }
    if (f) f(in, out);
}

// The "feval_ptr" key hands out the address of this pointer, so it needs static storage.
zelv::BuiltinFunction fevalPointer = &fevalEntry;

void* kernelQuery(const std::string& key, void* in) {
    checkStandInAlive();
    StandIn& s = standIn();
    if (key == "write_to_cout" || key == "write_to_cerr") {
        std::lock_guard lock(s.mutex);
        s.output += *static_cast<const std::string*>(in);
        return nullptr;
    }
    if (key == "feval_ptr") return &fevalPointer;
    return nullptr;
}

// A non-null result means yes, and the static int merely supplies an address for it. An unknown
// key gives null.
void* frontEndQuery(const std::string& key, void* in) {
    static int yes = 1;
    checkStandInAlive();
    StandIn& s = standIn();
    if (key == "commit_input") {
        std::lock_guard lock(s.mutex);
        s.committed.push_back(*static_cast<const std::string*>(in));
        return &yes;
    }
    if (key == "callback") {
        const auto* record = static_cast<const zelv::graph::GuiCallRecord*>(in);
        std::function<bool(void (*)(void*), void*)> run;
        {
            std::lock_guard lock(s.mutex);
            // The context is a FigureRequest just for this function, so the comparison guards the
            // cast. The copy is stored before the callback runs, and so is recorded even when no
            // callback is set.
            if (record->function == &zelv::graph::handleFigureRequest)
                s.forwarded.push_back(*static_cast<const zelv::graph::FigureRequest*>(record->context));
            run = s.callback;
        }
        return run && run(record->function, record->context) ? &yes : nullptr;
    }
    return nullptr;
}

}  // namespace

// Members are destroyed after this body, so the flag is up before the mutex and the strings go.
StandIn::~StandIn() { standInGone.store(true); }

StandIn& standIn() {
    static StandIn s;
    return s;
}

void install() {
    static const bool installed = [] {
        // Made before anything can query it, so destroyed only after the callback worker, which
        // starts later and queries it, has been joined.
        standIn();
        zelv::global::set_core_query_function(&kernelQuery, &frontEndQuery);
        return true;
    }();
    (void)installed;
}

std::string takeOutput() {
    std::lock_guard lock(standIn().mutex);
    return std::exchange(standIn().output, {});
}

std::vector<std::string> takeCommitted() {
    std::lock_guard lock(standIn().mutex);
    return std::exchange(standIn().committed, {});
}

std::vector<zelv::graph::FigureRequest> takeForwarded() {
    std::lock_guard lock(standIn().mutex);
    return std::exchange(standIn().forwarded, {});
}

void clearObjects() {
    using namespace zelv::graph;
    std::lock_guard lock(graphicsMutex);
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t h : registry.handles()) {
        GraphicsBase* object = registry.find(h);
        // The entry is dropped before the delete, so the registry no longer offers the object
        // while its destructor runs.
        registry.insert(h, nullptr);
        registry.erase(h);
        delete object;
    }
    for (int n : registry.figureNumberList()) registry.eraseFigureNumber(n);
    registry.takeTasks();
    // The two roots are reset in place, not deleted; their child lists would otherwise keep
    // handles of objects deleted above.
    for (bool ui : {false, true}) {
        Root& root = registry.root(ui);
        root.children.clear();
        root.currentChild = -1;
        root.initProperties("Root");
    }
}

std::pair<zelv::graph::Figure*, zelv::graph::Axes*> freshAxes() {
    install();
    clearObjects();
    auto* figure = new zelv::graph::Figure(0);
    auto* axes = new zelv::graph::Axes(figure->handle, "Axes", true);
    axes->GraphicsBase::setProperty("NextPlot", text("add"));
    return {figure, axes};
}

void runTasks() { zelv::graph::runPendingTasks(); }

value num(double v) { return std::make_shared<zelv::za_obj>(v); }
value text(const char* t) { return std::make_shared<zelv::za_obj>(t, zelv::ZA_CHAR); }
value row(std::initializer_list<double> values) {
    std::vector<double> v(values);
    return std::make_shared<zelv::za_obj>(v.data(), 1L, static_cast<long>(v.size()));
}
value cell(const std::vector<value>& elements) {
    return std::make_shared<zelv::za_obj>(static_cast<int>(zelv::ZA_CELL), new zelv::cell_array(elements));
}
value handleTo(const char* name) {
    return std::make_shared<zelv::za_obj>(zelv::function_handle(zelv::FH_FUNCTION, name));
}

}  // namespace graph_test

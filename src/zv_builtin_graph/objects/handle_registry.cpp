/*
 * Keeps two handle tables, one for ordinary figures and one for app figures with negative handles,
 * and answers lookups by choosing the table from the handle's sign. Roots live beside the object
 * maps, so find reaches them while contains, findWindow and handles do not. A maker asks
 * firstFreeHandle for a handle and then calls insert; erase undoes that and deletes the object.
 * Figure numbers form a separate map, and queued tasks have their own mutex so that they can be
 * pushed without the graphics lock.
 */
#include "objects/handle_registry.hpp"

// The leak checker is told of the objects left at exit (see ~HandleRegistry).
#if defined(__SANITIZE_ADDRESS__)
#define ZV_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_LEAK_CHECKED 1
#endif
#endif
#ifdef ZV_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include "objects/figure.hpp"
#include "objects/graphics_base.hpp"

namespace zelv::graph {

HandleRegistry::HandleRegistry() {
    mainTable_.root = std::make_unique<Root>(false);
    uiTable_.root = std::make_unique<Root>(true);
}

// Objects still registered are left as they are: their destructors may reach what is gone by now.
// They are kept on purpose, so the leak checker takes them (and what they hold) as reachable.
HandleRegistry::~HandleRegistry() {
#ifdef ZV_LEAK_CHECKED
    for (const HandleTable* t : {&mainTable_, &uiTable_})
        for (const auto& [h, object] : t->objects)
            if (object) __lsan_ignore_object(object);
#endif
}

HandleRegistry& HandleRegistry::instance() {
    static HandleRegistry registry;
    return registry;
}

Root& HandleRegistry::root(bool uiSide) { return uiSide ? *uiTable_.root : *mainTable_.root; }

GraphicsBase* HandleRegistry::find(std::int32_t handle) const {
    // Handle 0 is looked up in the main table, where the ordinary root is; tableOf sends 0 to the
    // app side instead, which suits its callers because they do not look for roots.
    const HandleTable& t = handle < 0 ? uiTable_ : mainTable_;
    if (t.root && t.root->handle == handle) return t.root.get();
    const auto it = t.objects.find(handle);
    return it == t.objects.end() ? nullptr : it->second;
}

Figure* HandleRegistry::findFigure(std::int32_t handle) const {
    GraphicsBase* o = find(handle);
    return o && o->className == "Figure" ? dynamic_cast<Figure*>(o) : nullptr;
}

QWidget* HandleRegistry::findWindow(std::int32_t handle) const {
    const HandleTable& t = tableOf(handle);
    const auto it = t.objects.find(handle);
    return it == t.objects.end() || !it->second ? nullptr : it->second->window;
}

bool HandleRegistry::contains(std::int32_t handle) const { return tableOf(handle).objects.count(handle) != 0; }

void HandleRegistry::insert(std::int32_t handle, GraphicsBase* object) {
    HandleTable& t = tableOf(handle);
    // A null object reserves the handle: contains reports it and firstFreeHandle passes over it,
    // but find gives null.
    t.objects[handle] = object;
    if (object && (object->parent == 0 || object->parent == -2) && t.root) t.root->addChild(handle);
}

void HandleRegistry::erase(std::int32_t handle) {
    HandleTable& t = tableOf(handle);
    // Only figures are the root's children: the others leave its list and scene mark alone, which
    // spares a clear of many plot objects a root update per object.
    if (t.root && t.root->hasChild(handle)) t.root->removeChild(handle);
    const auto it = t.objects.find(handle);
    if (it == t.objects.end()) return;
    GraphicsBase* object = it->second;
    // The entry goes before the object does, so a destructor that looks up this handle no longer
    // finds a half-destroyed object. A null entry makes the delete a no-op.
    t.objects.erase(it);
    const std::int32_t magnitude = handle < 0 ? -handle : handle;
    // Lowers the remembered end when the freed handle lies inside a held range. With 1001 to 1005
    // held the end is 1006; erasing 1003 sets it to 1003, which is the next handle offered.
    for (auto& [first, end] : t.heldUpTo)
        if (first <= magnitude && magnitude < end) end = magnitude;
    delete object;
}

std::int32_t HandleRegistry::firstFreeHandle(std::int32_t first, std::int32_t last, bool uiSide) {
    HandleTable& t = uiSide ? uiTable_ : mainTable_;
    // The search resumes at the remembered end. The handle found is not reserved, so a second call
    // before insert returns the same one.
    std::int32_t& end = t.heldUpTo.try_emplace(first, first).first->second;
    for (std::int32_t k = end; k <= last; ++k) {
        const std::int32_t h = uiSide ? -k : k;
        if (!t.objects.count(h)) {
            end = k;
            return h;
        }
    }
    end = last + 1;
    return 0;
}

int HandleRegistry::assignFigureNumber(std::int32_t figure, int requested) {
    int number = requested;
    if (number < 0) {
        number = 1;
        // The map is ordered, so the first number out of step is the gap: with 1, 2 and 4 taken,
        // the count stops at 3.
        for (const auto& [taken, h] : figureNumbers_) {
            if (taken != number) break;
            ++number;
        }
    }
    figureNumbers_.emplace(number, figure);
    return number;
}

void HandleRegistry::eraseFigureNumber(int number) { figureNumbers_.erase(number); }

std::int32_t HandleRegistry::figureHandleOfNumber(int number) const {
    const auto it = figureNumbers_.find(number);
    return it == figureNumbers_.end() ? -1 : it->second;
}

std::vector<std::int32_t> HandleRegistry::handles() const {
    std::vector<std::int32_t> all;
    for (const HandleTable* t : {&mainTable_, &uiTable_})
        for (const auto& [h, o] : t->objects) all.push_back(h);
    return all;
}

std::vector<int> HandleRegistry::figureNumberList() const {
    std::vector<int> numbers;
    for (const auto& [n, h] : figureNumbers_) numbers.push_back(n);
    return numbers;
}

void HandleRegistry::pushTask(Task task) {
    std::lock_guard lock(taskMutex_);
    pendingTasks_.push_back(std::move(task));
}

std::vector<HandleRegistry::Task> HandleRegistry::takeTasks() {
    std::lock_guard lock(taskMutex_);
    std::vector<Task> tasks;
    // Swapping empties the queue under the mutex, and the caller then runs the tasks without it,
    // so a task may push further tasks without deadlock.
    tasks.swap(pendingTasks_);
    return tasks;
}

bool HandleRegistry::hasPendingTasks() const {
    std::lock_guard lock(taskMutex_);
    return !pendingTasks_.empty();
}

std::int32_t figureOf(std::int32_t handle) {
    HandleRegistry& registry = HandleRegistry::instance();
    for (const GraphicsBase* o = registry.find(handle); o; o = registry.find(o->parent)) {
        if (o->className == "Figure") return o->handle;
        // An object that is its own parent would keep the walk going for ever.
        if (o->parent == o->handle) break;
    }
    return -1;
}

Figure& currentFigure(bool& created, bool applyNextPlot) {
    created = false;
    HandleRegistry& registry = HandleRegistry::instance();
    Figure* figure = registry.findFigure(registry.root(false).currentChild);
    if (!figure || figure->beingDeleted) {
        created = true;
        return *new Figure(0);
    }
    if (applyNextPlot) {
        const std::string next = figure->getStringProperty("NextPlot");
        if (next == "new") {
            created = true;
            return *new Figure(0);
        }
        // Any NextPlot value other than these three keeps the figure and its contents.
        if (next == "replacechildren") figure->clear("children");
        else if (next == "replace") figure->clear("all");
    }
    return *figure;
}

GraphicsBase* currentObjectOfFigure(const Figure& figure) {
    HandleRegistry& registry = HandleRegistry::instance();
    const GraphicsBase* axes = registry.find(figure.currentAxes());
    if (!axes || axes->className != "Axis") return nullptr;
    return registry.find(axes->currentChild);
}

}  // namespace zelv::graph

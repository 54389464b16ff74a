/*
 * Defers work to the interpreter thread as closures in the handle registry's task list, and
 * deletes graphics objects. Most of the functions push a closure and then ask the front-end to
 * commit the task builtin, whose body takes the list and runs it in order. Closures carry a handle
 * and a serial instead of a pointer and look the object up again under graphicsMutex, because it
 * may be gone by the time they run. User callbacks run with that lock released. Deleting a figure
 * that has a window takes one more step, on the GUI thread.
 */
#include "queue/deferred.hpp"

#include <memory>
#include <utility>
#include <vector>

#include <QWidget>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zvx/zvx.hpp>

#include "gui/gui_tasks.hpp"
#include "objects/callbacks.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"

namespace zelv::graph {

namespace {

// Only a cell counts as a callback; a null entry or a value of another type is passed over.
bool isSet(const value_ptr& callback) { return callback && callback->type() == ZA_CELL; }

// The delete callbacks of the object's descendants, children before their parents, depth first;
// then, for a figure, those of its dialogs.
void collectDescendantDeleteCallbacks(std::int32_t handle, std::vector<value_ptr>& out) {
    HandleRegistry& registry = HandleRegistry::instance();
    const GraphicsBase* object = registry.find(handle);
    if (!object || handle == -1) return;
    const std::vector<std::int32_t> kids = object->children;
    for (std::int32_t child : kids) {
        // Recursing before adding the child's own entry puts the deepest first: for a figure
        // holding 5, which holds 6, the order is 6, 5, then the figure's dialogs. The delete
        // callback is the last entry of callbacks.
        collectDescendantDeleteCallbacks(child, out);
        if (const GraphicsBase* c = registry.find(child); c && !c->callbacks.empty() && isSet(c->callbacks.back()))
            out.push_back(c->callbacks.back());
    }
    if (const auto* figure = dynamic_cast<const Figure*>(object))
        for (std::int32_t dialog : figure->dialogs)
            if (const GraphicsBase* d = registry.find(dialog); d && !d->callbacks.empty() && isSet(d->callbacks.back()))
                out.push_back(d->callbacks.back());
}

// Frees an object that its deleter unregisters itself.
void release(std::int32_t handle, GraphicsBase* object) {
    HandleRegistry& registry = HandleRegistry::instance();
    // The registry entry is cleared and removed before the delete, so a lookup of the handle no
    // longer gives the object while its destructor runs.
    registry.insert(handle, nullptr);
    registry.erase(handle);
    delete object;
}

}  // namespace

void commitTaskBuiltin() {
    // The query receives the address of a std::string, so the constant is copied into one.
    std::string line = appCallbackName;
    zxK2FQuery("commit_input", &line);
}

void eval_call_back(std::int32_t handle, std::uint64_t serial, std::size_t entry, bool deleting) {
    HandleRegistry::instance().pushTask([handle, serial, entry, deleting] {
        std::vector<value_ptr> toRun;
        {
            std::lock_guard lock(graphicsMutex);
            HandleRegistry& registry = HandleRegistry::instance();
            const GraphicsBase* object = registry.find(handle);
            // The serial tells this object from a later one under the same handle. Returning here
            // is before the flag is set, so nothing has to be reset.
            if (!object || object->serial != serial) return;
            if (deleting) {
                registry.setDeleteCallbacksRunning(true);
                collectDescendantDeleteCallbacks(handle, toRun);
            }
            // The object's own entry goes last, after those of its descendants; an index past the
            // end adds nothing.
            if (entry < object->callbacks.size()) toRun.push_back(object->callbacks[entry]);
        }
        // User code runs without the lock: the graphics builtins it calls take it themselves.
        for (const value_ptr& callback : toRun) invokeCallback(callback);
        if (deleting) {
            std::lock_guard lock(graphicsMutex);
            HandleRegistry::instance().setDeleteCallbacksRunning(false);
        }
    });
    commitTaskBuiltin();
}

void queue_invocation(std::int32_t handle, std::uint64_t serial, std::shared_ptr<const za_obj> invocation) {
    // The closure shares ownership of the cell, which keeps it alive until the task has run, even
    // if the object's callbacks change meanwhile.
    HandleRegistry::instance().pushTask([handle, serial, invocation = std::move(invocation)] {
        {
            std::lock_guard lock(graphicsMutex);
            const GraphicsBase* object = HandleRegistry::instance().find(handle);
            if (!object || object->serial != serial) return;
        }
        invokeCallback(invocation);
    });
    commitTaskBuiltin();
}

void eval_call_back(const GraphicsBase& object, std::size_t entry, bool deleting) {
    eval_call_back(object.handle, object.serial, entry, deleting);
}

void delete_object_call_back(std::int32_t handle) {
    HandleRegistry& registry = HandleRegistry::instance();
    GraphicsBase* object = registry.find(handle);
    if (!object) return;
    object->beingDeleted = true;
    // Tasks run in order, so a deletion pushed now comes after the callbacks already queued, which
    // can still use the handle.
    if (object->deleteCallbackQueued || (object->childDeleted && registry.hasPendingTasks())) {
        const std::uint64_t serial = object->serial;
        registry.pushTask([handle, serial] {
            std::lock_guard lock(graphicsMutex);
            const GraphicsBase* o = HandleRegistry::instance().find(handle);
            if (o && o->serial == serial) deleteObject(handle);
        });
        commitTaskBuiltin();
        return;
    }
    deleteObject(handle);
}

void deleteObject(std::int32_t handle) {
    HandleRegistry& registry = HandleRegistry::instance();
    GraphicsBase* object = registry.find(handle);
    if (!object || object->className == "Root") return;
    // Children go first, while their parent is still registered and can be found.
    object->deleteChildren();
    if (object->className != "Figure") {
        if (GraphicsBase* p = registry.find(object->parent)) p->removeChild(handle);
        release(handle, object);
        return;
    }
    QWidget* window = object->window;
    if (!window) {
        release(handle, object);
        return;
    }
    const std::uint64_t serial = object->serial;
    const bool posted = postToGuiThread([handle, serial] {
        QWidget* w = nullptr;
        {
            std::lock_guard lock(graphicsMutex);
            GraphicsBase* o = HandleRegistry::instance().find(handle);
            if (!o || o->serial != serial) return;
            w = o->window;
            // The window is detached from the object before the release and handled after the lock
            // is dropped, since hiding it can deliver events whose handlers take the lock.
            o->window = nullptr;
            release(handle, o);
        }
        if (w) {
            w->hide();
            w->deleteLater();
        }
    });
    if (!posted) {
        object->window = nullptr;
        release(handle, object);
    }
}

void zxK2FQuery_call_back(const std::string& action, const std::string& path, int number) {
    HandleRegistry::instance().pushTask([action, path, number] {
        struct {
            const char* action;
            const char* path;
            std::int32_t* line;
        } request;
        std::int32_t line = number;
        // The pointers refer to the closure's own string copies and a local number, valid only
        // during the query.
        request = {action.c_str(), path.c_str(), &line};
        zxK2FQuery("openfile", &request);
    });
}

void runPendingTasks() {
    std::vector<HandleRegistry::Task> tasks;
    {
        std::lock_guard lock(graphicsMutex);
        // The list is taken under the lock but run without it, because tasks lock for themselves.
        // A task pushed meanwhile is not in this list and waits for a later call.
        tasks = HandleRegistry::instance().takeTasks();
    }
    for (auto& task : tasks) task();
}

}  // namespace zelv::graph

#pragma once
// Every live graphics object by its handle, the two roots, the figure numbers, and the work queued
// for the interpreter thread. Objects and maps are guarded by graphicsMutex; the task list has a
// mutex of its own.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class QWidget;

namespace zelv::graph {

class GraphicsBase;
class Root;
class Figure;

struct HandleTable {
    std::unique_ptr<Root> root;
    // Null marks a handle whose object its deleter frees itself.
    std::unordered_map<std::int32_t, GraphicsBase*> objects;
    // Per range start (a magnitude): every magnitude from the start up to, not including, the
    // value is held. Kept by insert and erase for firstFreeHandle.
    std::map<std::int32_t, std::int32_t> heldUpTo;
};

class HandleRegistry {
public:
    using Task = std::function<void()>;

    static HandleRegistry& instance();

    Root& root(bool uiSide);
    // Roots included (0 and -2).
    GraphicsBase* find(std::int32_t handle) const;
    Figure* findFigure(std::int32_t handle) const;
    // The registered object's window; roots are not found.
    QWidget* findWindow(std::int32_t handle) const;
    // Also for a handle held with null; roots are not contained.
    bool contains(std::int32_t handle) const;
    void insert(std::int32_t handle, GraphicsBase* object);
    // Removes the handle from its root's children, deletes a held object, forgets the handle.
    void erase(std::int32_t handle);
    // The first handle of magnitude first..last not contained, negative on the app side; 0 when
    // all are. Remembers how far the range is held, so that n objects made one after another
    // cost O(n) lookups in all, not O(n^2).
    std::int32_t firstFreeHandle(std::int32_t first, std::int32_t last, bool uiSide);

    // The number, or the smallest free one when requested < 0; a taken number keeps its figure.
    int assignFigureNumber(std::int32_t figure, int requested);
    void eraseFigureNumber(int number);
    std::int32_t figureHandleOfNumber(int number) const;
    // Every registered handle (held with null included), the roots not.
    std::vector<std::int32_t> handles() const;
    // Numbers of the figures, ascending.
    std::vector<int> figureNumberList() const;

    void pushTask(Task task);
    std::vector<Task> takeTasks();
    bool hasPendingTasks() const;

    void setDeleteCallbacksRunning(bool on) { deleteCallbacksRunning_ = on; }
    bool deleteCallbacksRunning() const { return deleteCallbacksRunning_; }

    HandleRegistry(const HandleRegistry&) = delete;
    HandleRegistry& operator=(const HandleRegistry&) = delete;
    ~HandleRegistry();

private:
    HandleRegistry();
    HandleTable& tableOf(std::int32_t handle) { return handle <= 0 ? uiTable_ : mainTable_; }
    const HandleTable& tableOf(std::int32_t handle) const { return handle <= 0 ? uiTable_ : mainTable_; }

    HandleTable mainTable_;
    HandleTable uiTable_;
    std::map<int, std::int32_t> figureNumbers_;
    mutable std::mutex taskMutex_;
    std::vector<Task> pendingTasks_;
    bool deleteCallbacksRunning_ = false;
};

// Walks up the parents to the object of class "Figure"; -1 when the walk ends elsewhere.
std::int32_t figureOf(std::int32_t handle);

// The current figure of the root with handle 0: a new figure when there is none (or it is being
// deleted); with applyNextPlot its NextPlot decides whether it is kept, cleared or replaced.
Figure& currentFigure(bool& created, bool applyNextPlot);
// The current child of the figure's current axes; null when there is none.
GraphicsBase* currentObjectOfFigure(const Figure& figure);

}  // namespace zelv::graph

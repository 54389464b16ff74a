#pragma once
// Graphics objects leaving the tree from a builtin: delete, cla, clf and close collect here which
// axes lost children and which figures are to be redrawn, so that each axes refreshes and each
// figure is posted once, and a parent's child list is rewritten once for any number of children.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QWidget;

namespace zelv::graph {

class Axis;
class Figure;
class GraphicsBase;

class ObjectDeletion {
public:
    ObjectDeletion() = default;
    ObjectDeletion(const ObjectDeletion&) = delete;
    ObjectDeletion& operator=(const ObjectDeletion&) = delete;

    // Each handle in order: one not registered, or under an object already being deleted, is
    // skipped; plot objects, containers and axes are detached and destroyed, figures are asked to
    // close without their CloseRequestFcn. A root throws "暂不支持 %s 对象的 delete 操作。"; the
    // objects before it stay deleted and nothing is refreshed or posted.
    void deleteObjects(const std::vector<std::int32_t>& handles);
    // The axes recompute their limits and layout at finish; the figure or container is redrawn.
    void refreshAxes(Axis& axes);
    void redraw(std::int32_t handle);
    // Rewrites the child lists, refreshes the axes and posts one update per redraw handle that
    // is registered and not closing.
    void finish();

private:
    void deletePlotObject(GraphicsBase& object);
    void deleteAxes(Axis& axes);
    void deleteFigure(Figure& figure);
    void applyDetached();

    // Parent handle -> children leaving its list.
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> detached_;
    std::vector<std::int32_t> refreshOrder_;
    std::unordered_set<std::int32_t> refresh_;
    std::vector<std::int32_t> redrawOrder_;
    std::unordered_set<std::int32_t> redraw_;
};

// The close request of a figure: marks it as being deleted (or, with a user CloseRequestFcn and a
// window, marks the window so that its close handling runs the callback), frees its number and
// asks its window to close on the GUI thread.
void requestFigureClose(Figure& figure);
// The close request for the root's current figure; nothing when there is none.
void closeCurrentFigure();
// Every object under the handle and the object itself leave the registry without callbacks; the
// object's window is appended, to be hidden and destroyed on the GUI thread once the lock is
// released (its handlers find no figure by then).
void destroyWindowTree(std::int32_t handle, std::vector<QWidget*>& windows);

}  // namespace zelv::graph

#pragma once
// The base of every graphics object: identity, handle and parent, property table, children,
// callbacks, the GUI-side window and the deletion flags. Objects refer to one another by handle.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "objects/property_map.hpp"

class QWidget;

namespace zelv {
class za_obj;
}

namespace zelv::graph {

struct ScreenList;
struct NameValueMap;

class GraphicsBase {
public:
    GraphicsBase();
    virtual ~GraphicsBase();
    GraphicsBase(const GraphicsBase&) = delete;
    GraphicsBase& operator=(const GraphicsBase&) = delete;

    // False when the object lacks the property; else `out` gets a new value sharing the payload.
    virtual bool getProperty(const std::string& name, std::shared_ptr<za_obj>& out) const;
    // The stored value itself; null when the object lacks the property.
    virtual value_ptr getPropertyValue(std::string_view name) const;
    // False (and nothing stored) when the object lacks the property; never adds one.
    virtual bool setProperty(const std::string& name, const value_ptr& value);
    virtual void refresh() {}
    virtual void addChild(std::int32_t child);
    virtual void moveChild(std::int32_t child, int position);
    virtual void deleteChildren() {}
    // Applies each entry through setProperty; an exception leaves the entries set so far.
    virtual bool setProperties(const std::unordered_map<std::string, value_ptr>& values);
    // Applies the entries through setProperty in the map's order, so a later entry overrides an
    // earlier effect on the same state; false when the object refuses the changes.
    virtual bool applyProperties(const NameValueMap& values);
    // setProperties for objects that check and apply their entries together: the entries as one
    // map through applyProperties.
    bool applyAsMap(const std::unordered_map<std::string, value_ptr>& values);
    virtual bool queryRangeFirst(double* low, double* high) const;
    virtual bool queryRangeSecond(double* low, double* high) const;
    virtual void removeChild(std::int32_t child);
    // Every listed child that the list holds (any order, repeats allowed), in one pass over it;
    // the current child as removeChild leaves it.
    void removeChildren(std::vector<std::int32_t> gone);
    // Sets every property again, in table order, so that a new window is brought up to date;
    // failures are printed, never thrown.
    virtual void reapplyProperties();
    // GUI thread only.
    virtual void createWindow() {}
    virtual void runDeleteCallback() {}

    bool hasProperty(std::string_view name) const { return properties.find(name) != nullptr; }
    // Fills the table with the defaults of the type's schema; false when no schema names it.
    bool initProperties(const std::string& type);
    bool hasChild(std::int32_t child) const;
    void clearChildren();
    // "Children": a 1-by-n cell of the handle values of the children that resolve.
    // "Parent": the handle value of the parent, when it resolves.
    // Both mark the value out of date; it is built when next read (getProperty, getPropertyValue,
    // reapplyProperties), so that adding n children costs O(n) and not O(n^2).
    void updateChildrenProperty() { staleFamily_ |= staleChildren; }
    void updateParentProperty() { staleFamily_ |= staleParent; }

    // Typed reads; a missing or differently typed property reads as -Inf, "" or empty.
    double getDoubleProperty(std::string_view name) const;
    std::string getStringProperty(std::string_view name) const;
    std::vector<double> getDoubleVectorProperty(std::string_view name) const;
    std::vector<std::string> getStringVectorProperty(std::string_view name) const;
    std::vector<std::vector<double>> getMatrixProperty(std::string_view name) const;

    // A value of the type code owning the matrix (a matrix<T> made with new); the empty value of
    // the type when there is none.
    static value_ptr wrapMatrixValue(int type, void* matrix);

    // Family: "Root", "Figure", "Axis", "Object", or a component family.
    std::string className;
    // Second name: the kind of a plot object, the label role of a text.
    std::string role;
    // The schema's type name: "Root", "Figure", "UIFigure", ...
    std::string typeName;
    std::int32_t parent = -1;
    std::int32_t handle = -1;
    std::int32_t currentChild = -1;
    // Callback values; for every kind but the figure the last entry is the delete callback.
    std::vector<value_ptr> callbacks;
    QWidget* window = nullptr;
    std::int32_t uiSide = 0;
    std::pair<double, double> ranges[6];
    double ndcScale[2] = {1.0, 1.0};
    bool childrenDeleted = false;
    bool deleteHookDone = false;
    bool beingDeleted = false;
    bool deleteCallbackQueued = false;
    bool runOwnDeleteCallback = true;
    bool childDeleted = false;
    // Its refresh is put off (putOffRefresh) and has not run yet.
    bool refreshPutOff = false;
    PropertyMap properties;
    std::vector<std::int32_t> children;
    // Distinct for every object the process makes: work queued for a handle checks it, so that a
    // handle given to a new object does not receive the old one's work.
    const std::uint64_t serial;

private:
    enum : unsigned { staleChildren = 1, staleParent = 2 };
    // Builds the out-of-date family value that `name` names, if any.
    void refreshFamilyProperty(std::string_view name) const;
    // The stored value without a handle of its own, for the typed reads; null when missing.
    const za_obj* storedValue(std::string_view name) const;
    void buildChildrenProperty();
    void buildParentProperty();
    unsigned staleFamily_ = 0;
};

// The top object of one side: handle 0 for ordinary figures, -2 for app figures.
class Root : public GraphicsBase {
public:
    explicit Root(bool uiRoot);
    // MonitorPositions, ScreenDepth, ScreenPixelsPerInch and ScreenSize from the screens; nothing
    // without a screen.
    void updateScreenProperties(const ScreenList& screens);
    // The primary screen's device pixel ratio as last collected, for use off the GUI thread.
    double pixelRatio = 1.0;
};

// Advances the scene revision of the figure that holds the object (nothing for an object outside
// any figure). Called by changes that may be made under a ReadingLock or that must count on their
// own figure: property sets through set, changes of a child list, the canvas size.
void markSceneChanged(const GraphicsBase& object);

// Puts off the object's refresh until graphicsMutex is next taken (or runPutOffRefreshes runs);
// marking it again before then adds nothing. Under the lock.
void putOffRefresh(GraphicsBase& object);
// The refreshes put off, in the order they were asked for, of the objects still registered; each
// marks its figure's scene changed. Under the lock.
void runPutOffRefreshes();

constexpr std::pair<double, double> emptyRange() {
    return {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
}

}  // namespace zelv::graph

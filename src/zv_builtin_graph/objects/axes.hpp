#pragma once
// Axes-like objects: the base of every axes kind ("Axis") and the cartesian axes.
#include <cstdint>
#include <string>

#include "objects/graphics_base.hpp"

namespace zelv::graph {

class Axis : public GraphicsBase {
public:
    Axis();

    // Deletes every child and unregisters it, whatever its HandleVisibility.
    virtual void clearContent();
    // The property values return to the defaults of the axes' type.
    virtual void restoreDefaults();
    // What reset(ax) does to the axes itself; the base restores the defaults.
    virtual void onReset() { restoreDefaults(); }
    void deleteChildren() override { clearContent(); }

    // Deletes the children whose HandleVisibility is "on" and restarts the colour, line style and
    // series cycling.
    void clearVisibleChildren();
    // Deletes every child and restores the defaults, keeping Position and Units.
    void resetKeepingPosition();
    // NextPlot "add" (on) or "replace" (off).
    void setHold(bool on);
};

class Axes : public Axis {
public:
    // Registered under the first free handle of 1001..10000 (-1001..-10000 in an app figure) and
    // added to the parent; throws when none is free, registering nothing. An unregistered parent
    // leaves the axes unregistered.
    Axes(std::int32_t parentHandle, const std::string& type, bool twoDimensional);

    static std::int32_t freeHandle(bool ui);
    bool twoDimensional = true;
};

// Unregisters and destroys one object after its own children.
void destroyObject(std::int32_t handle);

}  // namespace zelv::graph

#pragma once
// The value groot returns: the root's handle value and the screens.
#include <memory>

#include "gui/screens.hpp"

namespace zelv {
class za_obj;
}

namespace zelv::graph {

class GraphicsBase;

// The handle value of root followed by MonitorPositions (a row per screen: left and top from 1,
// width, height), ScreenDepth (int32), ScreenPixelsPerInch, ScreenSize (the primary screen's
// row), inchWidth, inchHeight and Units; the handle value alone for an empty list.
std::shared_ptr<za_obj> rootValueWithScreens(const GraphicsBase& root, const ScreenList& list);

}  // namespace zelv::graph

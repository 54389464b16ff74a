#pragma once
// The screens the GUI toolkit knows, read on the GUI thread.
#include <cstdint>
#include <vector>

namespace zelv::graph {

struct ScreenInfo {
    std::int32_t availableX = 0;
    std::int32_t availableY = 0;
    std::int32_t availableWidth = 0;
    // Of the whole screen, not of its available area.
    std::int32_t height = 0;
    std::int32_t depth = 0;
    double physicalWidthInches = 0;
    double physicalHeightInches = 0;
    double logicalDpi = 0;
    double devicePixelRatio = 1;
};

struct ScreenList {
    std::vector<ScreenInfo> screens;
    int primaryIndex = 0;
};

// Empty without a GUI application.
ScreenList collectScreens();
// A GUI application exists: figures get windows.
bool guiApplicationRunning();
// On the interpreter thread: collectScreens run on the GUI thread, waited for. Empty when no GUI
// thread runs it; while a graphics builtin holds the lock, the list the GUI thread gave last.
ScreenList queryScreens();

}  // namespace zelv::graph

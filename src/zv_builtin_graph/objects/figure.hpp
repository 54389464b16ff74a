#pragma once
// The top-level graphics object: a plain figure ("Figure", child of the root 0) or an app figure
// ("UIFigure", child of the UI root -2); its window is made on the GUI thread on request.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "objects/graphics_base.hpp"

namespace zelv::graph {

class CanvasWindow;

class Figure : public GraphicsBase {
public:
    static constexpr int callbackCount = 13;
    static constexpr int deleteFcnEntry = 2;

    // A new figure with the smallest free handle of its kind (1..1000, or -3..-1000 for an app
    // figure) and, for a plain figure, the smallest free number. Throws when no handle is free;
    // nothing is registered then.
    explicit Figure(int ui);
    // The same with a requested number (-1: the smallest free one).
    Figure(int requestedNumber, int ui);
    ~Figure() override;

    bool setProperty(const std::string& name, const value_ptr& value) override;
    void addChild(std::int32_t child) override;
    void removeChild(std::int32_t child) override;
    void deleteChildren() override;
    void reapplyProperties() override {}
    void createWindow() override;
    void runDeleteCallback() override;

    bool isUi() const { return uiSide != 0; }
    std::int32_t currentAxes() const { return currentAxes_; }
    void setCurrentAxes(std::int32_t axes) { currentAxes_ = axes; }
    void resetCurrentAxes();
    int gridRows() const { return gridRows_; }
    int gridColumns() const { return gridColumns_; }
    int axesCount() const { return axesCount_; }
    const std::vector<int>& gridCells() const { return gridCells_; }
    void setGridLayout(int rows, int columns, const std::vector<int>& cells);
    // The first free handle of the kind, -1 when none.
    static std::int32_t freeHandle(bool ui);

    // Validates (optionally) and stores one callback property in its entry; the window's signal of
    // the entry is connected once, when the figure has a window.
    void setCallbackProperty(const std::string& name, const value_ptr& value, bool validate);
    // Every stored property whose name holds "Fcn" again, without validation.
    void bindCallbacks();

    // scope "children" or "all": deletes the children (their delete callbacks first); "all" also
    // restores the schema defaults.
    void clear(const std::string& scope);
    void applyFigureNextPlot();
    void reset();
    void initDefaults();
    // 2: the object's rectangle equals the given one (or the given one is empty); 1: they overlap
    // or touch; 0: neither.
    static int comparePosition(const GraphicsBase& object, const std::vector<double>& rect, const std::string& name);

    // A rectangle property was set: the window is to take it (pixels, origin bottom-left).
    void applyPosition(const std::vector<double>& rect, bool outer);
    // The window's pixel rectangle [x, y, width, height], y from the bottom of the screen.
    void onWindowGeometry(const std::vector<double>& rect);
    void setCanvasSize(int width, int height);
    // Every axes child takes the canvas size and lays itself out again.
    void relayoutAxes();

    // GUI thread: moves and sizes the window to the pending rectangle.
    static void placeFigureWindow(std::int32_t figure);
    // GUI thread: a window action (7, 8 modality; 10..13 window state) for the figure's window.
    static void applyWindowAction(std::int32_t figure, int action);

    // The colours that new and reset axes of the figure take as their ColorOrder.
    std::vector<std::array<double, 3>> colorOrder;
    // Rows of a named colormap read back from the figure: -1 the default 256; m > 0 the rows of
    // the last matrix given to colormap; -m a pending default (256 once, then m again).
    std::int32_t colormapLength = -1;
    bool raiseOnShow = true;
    bool visible = true;
    int number = -1;
    std::vector<std::int32_t> dialogs;
    double margin = 10.0;
    int maxTextureWidth = -1;
    int maxTextureHeight = -1;
    int canvasWidth = 800;
    int canvasHeight = 706;
    std::vector<int> windowRect;
    bool geometryPending = false;
    // The window's title bar and tool strip, as the window last reported them; 0 without window.
    int barsHeight = 0;
    // The window's menu bar and toolbars below the header; 0 without window.
    int toolbarAreaHeight = 0;
    // The title bar and tool strip a new figure window has.
    static constexpr int firstWindowBars = 70;
    // Whether the window shows its tool strip (a plain figure's does, an app figure's not); set
    // by setToolBarVisible, and taken by a window made later.
    bool toolStripShown = true;
    // The bars a plain figure's window has when it is made: the title bar, and the tool strip
    // when it is shown.
    int newWindowBars() const;
    // Height of the part of the canvas the axes are laid out in and that is exported: the canvas
    // below the window's bars (before the window has reported them, below those it will have; the
    // whole canvas where figures get no window).
    int drawingHeight() const;
    bool firstGeometry = true;
    // Set once by the window's close handling.
    bool closed = false;
    bool windowClosed = false;
    // Set by builtins that ask for a repaint, cleared by the window at each frame.
    bool redrawRequested = false;
    // Advanced by markSceneChanged; with the lock's epoch it tells whether the picture can differ
    // from the last frame drawn.
    std::uint64_t sceneRevision = 1;

private:
    void construct(int requestedNumber, int ui);
    // Queues a call on the figure's window for the GUI thread, where it runs without the lock
    // (window calls deliver events whose handlers take it).
    static void postWindowCall(std::int32_t figure, std::function<void(CanvasWindow&)> call);
    void postWindowAction(int action) const;
    // Connects the window's signal of a callback entry to the queueing of that entry.
    void connectCallbackSignal(int entry);

    std::int32_t currentAxes_ = -1;
    int axesCount_ = 0;
    int gridRows_ = 1;
    int gridColumns_ = 1;
    std::vector<int> gridCells_;
    std::bitset<callbackCount> connected_;
};

// What a frame of the figure was drawn from: equal stamps, equal pictures (at one canvas size).
struct SceneStamp {
    std::uint64_t revision = 0;
    std::uint64_t epoch = 0;
    bool operator==(const SceneStamp&) const = default;
};
// The caller holds graphicsMutex.
SceneStamp sceneStampOf(const Figure& figure);

class Axis;

// The {top row, left column, bottom row, right column} block (0-based) of 1-based grid cells.
std::array<int, 4> gridCellBlock(const std::vector<int>& cells, int columns);
// Position and OuterPosition of the axes and of the other automatic axes of its grid.
void layoutPositions(Figure* figure, Axis* axes);

// Window state and modality: 7 non-modal, 8 window-modal, 10 no state, 11 minimised,
// 12 maximised, 13 full screen; other codes do nothing.
void applyWindowStyleState(QWidget* window, int code);

}  // namespace zelv::graph

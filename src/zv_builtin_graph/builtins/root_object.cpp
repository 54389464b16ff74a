// groot: the graphics root with the screens of the machine.
#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zvx/zvx.hpp>

#include "builtins/entry_frame.hpp"
#include "builtins/graph_builtins.hpp"
#include "builtins/root_object.hpp"
#include "gui/screens.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

struct ScreenQuery {
    ScreenList screens;
    // Set by the GUI thread: a front-end may answer the query without reporting that it ran.
    bool ran = false;
};

void readScreensOnGuiThread(void* context) {
    auto& query = *static_cast<ScreenQuery*>(context);
    query.screens = collectScreens();
    query.ran = true;
}

// The last list the GUI thread gave, for calls made while the graphics lock is held.
struct KnownScreens {
    std::mutex mutex;
    ScreenList screens;
};

KnownScreens& knownScreens() {
    static KnownScreens known;
    return known;
}

}  // namespace

ScreenList queryScreens() {
    KnownScreens& known = knownScreens();
    // Under the lock the GUI thread may be waiting for it: waiting for the GUI thread could then
    // never end.
    if (graphicsCallDepth.load() > 0) {
        std::lock_guard lock(known.mutex);
        return known.screens;
    }
    ScreenQuery query;
    GuiCallRecord record{&readScreensOnGuiThread, &query};
    zxK2FQuery("callback", &record);
    if (!query.ran) return {};
    std::lock_guard lock(known.mutex);
    known.screens = query.screens;
    return query.screens;
}

std::shared_ptr<za_obj> rootValueWithScreens(const GraphicsBase& root, const ScreenList& list) {
    const auto n = static_cast<long>(list.screens.size());
    auto value = handleValueOf(root);
    if (n == 0) return value;
    const ScreenInfo& primary =
        list.screens[static_cast<std::size_t>(std::clamp(list.primaryIndex, 0, static_cast<int>(n) - 1))];
    const auto placement = [](const ScreenInfo& s) {
        return std::array<double, 4>{double(s.availableX) + 1, double(s.availableY) + 1, double(s.availableWidth),
                                     double(s.height)};
    };
    std::vector<double> monitors(static_cast<std::size_t>(n * 4));
    for (long i = 0; i < n; ++i) {
        const std::array<double, 4> row = placement(list.screens[static_cast<std::size_t>(i)]);
        for (long c = 0; c < 4; ++c) monitors[static_cast<std::size_t>(c * n + i)] = row[static_cast<std::size_t>(c)];
    }
    const std::array<double, 4> size = placement(primary);
    auto& s = value->payload<structure>();
    s.set_field("MonitorPositions", std::make_shared<za_obj>(monitors.data(), n, 4L), false);
    s.set_field("ScreenDepth", std::make_shared<za_obj>(static_cast<int>(primary.depth)), false);
    s.set_field("ScreenPixelsPerInch", std::make_shared<za_obj>(primary.logicalDpi), false);
    s.set_field("ScreenSize", std::make_shared<za_obj>(size.data(), 1L, 4L), false);
    s.set_field("inchWidth", std::make_shared<za_obj>(primary.physicalWidthInches), false);
    s.set_field("inchHeight", std::make_shared<za_obj>(primary.physicalHeightInches), false);
    s.set_field("Units", std::make_shared<za_obj>("pixels"), false);
    return value;
}

// Registered without the entry frame: the screens are asked for before the graphics lock is taken.
void groot(inputs_t& in, outputs_t& out) {
    if (!in.empty()) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const ScreenList list = queryScreens();
    if (list.screens.empty()) msg::arg_error("暂不支持字符终端的使用，请使用界面前端。");
    runGraphicsBody([&] {
        HandleRegistry& registry = HandleRegistry::instance();
        const GraphicsBase* root = registry.find(0);
        if (out.empty()) out.resize(1);
        out[0] = rootValueWithScreens(root ? *root : registry.root(false), list);
    });
}

}  // namespace zelv::graph

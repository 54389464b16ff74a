/*
 * Starts a Qt application on the calling thread and finds the current figure's window once it has
 * painted. The query functions are handed to the core before the application exists, and
 * "callback" requests then run through the shared GUI calls object. A bench calls startGui first,
 * then pumps events until newestFigure gives a window that is not null.
 */
#include "gui_bench.hpp"

#include <mutex>
#include <string>

#include <QApplication>

#include <zelvara/zv_core/core_bridge.hpp>

#include "gui_calls.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph::bench {
namespace {

void* frontEnd(const std::string& key, void* in) {
    static int yes = 1;
    if (key == "callback") {
        const auto* record = static_cast<const GuiCallRecord*>(in);
        return zelv::figtest::guiCalls().run(record->function, record->context) ? &yes : nullptr;
    }
    return key == "commit_input" ? &yes : nullptr;
}

void* kernel(const std::string&, void*) { return nullptr; }

}  // namespace

void startGui(const char* name) {
    if (QCoreApplication::instance()) return;
    zelv::global::set_core_query_function(&kernel, &frontEnd);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // QApplication keeps references to argc and argv for its whole life, so these and the name
    // they point to must outlive this call.
    static int argc = 1;
    static std::string program;
    program = name;
    static char* argv[] = {program.data(), nullptr};
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    zelv::figtest::guiCalls().start();
}

ShownFigure newestFigure() {
    std::lock_guard lock(graphicsMutex);
    HandleRegistry& registry = HandleRegistry::instance();
    Figure* f = registry.findFigure(registry.root(false).currentChild);
    if (!f) return {};
    // The window clears the flag that the figure builtin sets when it paints.
    return {f->handle, f->raiseOnShow ? nullptr : static_cast<CanvasWindow*>(f->window)};
}

}  // namespace zelv::graph::bench

// The test front-end's exports and the keys it answers. Its input thread is the GUI thread: it
// makes the application and runs the event loop while a driver thread commits the script's lines.

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <QApplication>
#include <QMetaObject>

#include <zelvara/zv_core/workspace_lock.hpp>

#include <zelvara/zv_io_common/frontend_registry.hpp>
#include <zelvara/zv_io_common/gui_thread.hpp>
#include <zelvara/zv_io_common/output_engine.hpp>
#include "gui_calls.hpp"
#include "script_driver.hpp"

namespace zelv {

OutputEngineBase& output_engine() {
    static BatchOutputEngine engine;
    return engine;
}

namespace io_frontend {
namespace {

// The record of "callback": the function to run on the GUI thread and its argument.
struct GuiCallRecord {
    void (*function)(void*);
    void* context;
};

int accepted = 1;

bool answer_callback(void* in, void*& out) {
    const auto* record = static_cast<const GuiCallRecord*>(in);
    if (!record || !record->function) return false;
    if (!figtest::guiCalls().run(record->function, record->context)) return false;
    out = &accepted;
    return true;
}

bool answer_commit_input(void* in, void*& out) {
    if (!in) return false;
    figtest::scriptDriver().queueLine(*static_cast<const std::string*>(in));
    out = &accepted;
    return true;
}

bool answer_window_width(void*, void*& out) {
    static int width = 80;
    out = &width;
    return true;
}

bool answer_clc(void*, void*&) {
    output_engine().clear_screen();
    return true;
}

// The script gives the next line; a suggested correction is not typed for it.
bool answer_preload(void* in, void*& out) {
    if (!in) return false;
    out = &accepted;
    return true;
}

// Asked each time the interpreter starts waiting for a line.
bool answer_is_nii(void*, void*& out) {
    static bool no = false;
    figtest::scriptDriver().noteWaitingForLine();
    out = &no;
    return true;
}

const frontend_key callback_key("callback", answer_callback);
const frontend_key commit_input_key("commit_input", answer_commit_input);
const frontend_key window_width_key("window_width", answer_window_width);
const frontend_key clc_key("clc", answer_clc);
const frontend_key preload_key("preload", answer_preload);
const frontend_key is_nii_key("is_nii", answer_is_nii);

bool windowless() {
    const char* flag = std::getenv("ZELV_FIGTEST_WINDOWLESS");
    return flag && std::strcmp(flag, "1") == 0;
}

// The GUI: the application, its event loop while the driver commits, then the windows and the
// application taken down.
void runGui(figtest::ScriptDriver& driver) {
    // The interpreter waits for this thread while it holds the workspace lock: here the lock is
    // only ever tried.
    workspace_lock::set_gui_thread();
    // Windows share one GL context family, so a figure that was never shown can be drawn.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int argc = 1;
    char name[] = "zelvara";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    figtest::guiCalls().start();
    std::thread committer([&driver, &app] {
        driver.run();
        // Not quit(): it asks the windows to close first, and a figure window's close handling
        // keeps the window object.
        QMetaObject::invokeMethod(&app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    app.exec();
    committer.join();
    figtest::guiCalls().finish();
    // The windows go before the application does.
    closeFigureWindows();
}

void runInputEngine() {
    bind_io_text_domain("zelv_io");
    figtest::ScriptDriver& driver = figtest::scriptDriver();
    driver.load();
    if (windowless()) {
        driver.run();
        return;
    }
    runOnGuiThread([&driver] { runGui(driver); });
}

}  // namespace
}  // namespace io_frontend

}  // namespace zelv

// Exports bound by the kernel under their C++ names.
void start_input_engine() { zelv::io_frontend::runInputEngine(); }
void start_output_engine() { zelv::output_engine().run(); }

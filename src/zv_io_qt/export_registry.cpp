#include "zelvara/zv_io_qt/export_registry.hpp"

#include "zelvara/zv_io_qt/command_editor.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/output_channel.hpp>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace zelv::desktop {
namespace {

// One blocking hand-over; the asker waits until the GUI ran it or the event loop ended.
struct PendingCall {
    std::function<void()> work;
    bool done = false;
    bool cancelled = false;
};

struct GuiGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false;
    std::list<std::shared_ptr<PendingCall>> pending;
};

GuiGate& gate() {
    static GuiGate* const g = new GuiGate;
    return *g;
}

bool onGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

void setGuiLoopRunning(bool running) {
    GuiGate& g = gate();
    std::lock_guard lock(g.mutex);
    g.running = running;
    if (!running) {
        for (auto& call : g.pending) call->cancelled = true;
        g.pending.clear();
        g.changed.notify_all();
    }
}

bool guiLoopRunning() {
    GuiGate& g = gate();
    std::lock_guard lock(g.mutex);
    return g.running;
}

bool runOnGuiBlocking(const std::function<void()>& work) {
    if (onGuiThread()) {
        work();
        return true;
    }
    GuiGate& g = gate();
    auto call = std::make_shared<PendingCall>();
    call->work = work;
    {
        std::lock_guard lock(g.mutex);
        if (!g.running) return false;
        g.pending.push_back(call);
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), [call] {
        GuiGate& gg = gate();
        {
            std::lock_guard lock(gg.mutex);
            if (call->cancelled) return;
        }
        call->work();
        std::lock_guard lock(gg.mutex);
        call->done = true;
        gg.pending.remove(call);
        gg.changed.notify_all();
    }, Qt::QueuedConnection);
    std::unique_lock lock(g.mutex);
    g.changed.wait(lock, [&] { return call->done || call->cancelled; });
    return call->done;
}

bool postToGui(const std::function<void()>& work) {
    if (!guiLoopRunning()) return false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), work, Qt::QueuedConnection);
    return true;
}

DesktopHooks& desktopHooks() {
    static DesktopHooks hooks;
    return hooks;
}

}  // namespace zelv::desktop

namespace {

std::map<std::string, zelvGUI::Handler>& handlers() {
    static std::map<std::string, zelvGUI::Handler> table;
    return table;
}

std::mutex& handlers_mutex() {
    static std::mutex m;
    return m;
}

std::atomic<int> g_newWindow{0};

// Result slots, per asking thread: two threads asking the same key never read each other's answer.
thread_local bool t_preloadSlot = false;
thread_local bool t_progressSlot = false;
thread_local int t_widthSlot = 0;
thread_local std::string t_callMeSlot;

// Asked each time the interpreter waits for a line: the desktop is an interactive front-end.
bool answer_is_nii(void*, void*& out) {
    static const bool no = false;
    out = const_cast<bool*>(&no);
    return true;
}

struct CallbackRecord {
    void (*function)(void*);
    void* context;
};

struct CommitRecord {
    const char* text;
    std::int64_t length;
};

struct OpenFileRecord {
    const char* action;
    const char* path;
    const int* mode;
};

struct ProgressRecord {
    const char* text;
    const int* percent;
};

QString utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

const int registered_main = [] {
    zelvGUI::register_export_function("callback", zelvGUI::export_function_callback_zelv);
    zelvGUI::register_export_function("commit_input", zelvGUI::export_function_commit_input_zelv);
    zelvGUI::register_export_function("openfile", zelvGUI::export_function_openfile_zelv);
    zelvGUI::register_export_function("openvar", zelvGUI::export_function_openvar_zelv);
    zelvGUI::register_export_function("doc", zelvGUI::export_function_doc_zelv);
    zelvGUI::register_export_function("edit", zelvGUI::export_function_edit_zelv);
    zelvGUI::register_export_function("call_me", zelvGUI::export_function_call_me_zelv);
    zelvGUI::register_export_function("clc", zelvGUI::export_function_clc_zelv);
    zelvGUI::register_export_function("new_window", zelvGUI::export_function_new_window_zelv);
    zelvGUI::register_export_function("preload", zelvGUI::export_function_preload_zelv);
    zelvGUI::register_export_function("set_simu_status_progress",
                                      zelvGUI::export_function_set_simu_status_progress_zelv);
    zelvGUI::register_export_function("window_width", zelvGUI::export_function_window_width_zelv);
    zelvGUI::register_export_function("is_nii", answer_is_nii);
    return 0;
}();

}  // namespace

void zelvGUI::register_export_function(const std::string& key, Handler handler) {
    std::lock_guard lock(handlers_mutex());
    handlers()[key] = handler;
}

bool zelvGUI::call_export_funtion(const std::string& key, void* in, void*& out) {
    (void)registered_main;
    Handler handler = nullptr;
    {
        std::lock_guard lock(handlers_mutex());
        auto it = handlers().find(key);
        if (it != handlers().end()) handler = it->second;
    }
    if (handler) return handler(in, out);
    const QString message = QCoreApplication::translate("F2KMessage", "内部错误：指令[%1]对应的函数没有注册。")
                                .arg(QString::fromUtf8(key.data(), static_cast<int>(key.size())));
    std::lock_guard lock(zelv::io::stream_mutex());
    zelv::io::cerr << message.toStdString() << '\n';
    zelv::io::cerr.flush();
    return false;
}

int zelvGUI::new_window() {
    int expected = 1;
    return g_newWindow.compare_exchange_strong(expected, 0) ? 1 : 0;
}

bool zelvGUI::export_function_callback_zelv(void* in, void*&) {
    const auto* record = static_cast<const CallbackRecord*>(in);
    if (!record || !record->function) return false;
    const CallbackRecord copy = *record;
    return zelv::desktop::runOnGuiBlocking([copy] { copy.function(copy.context); });
}

bool zelvGUI::export_function_commit_input_zelv(void* in, void*&) {
    const auto* record = static_cast<const CommitRecord*>(in);
    if (!record || !record->text) return false;
    const std::size_t length =
        record->length < 0 ? std::strlen(record->text) : static_cast<std::size_t>(record->length);
    Communicate::getCommunicateInstance();
    Communicate::sendInstruct(QString::fromUtf8(record->text, static_cast<qsizetype>(length)));
    return true;
}

bool zelvGUI::export_function_openfile_zelv(void* in, void*&) {
    const auto* record = static_cast<const OpenFileRecord*>(in);
    if (!record || !record->action) return false;
    const std::string action = record->action;
    const QString path = utf8(record->path);
    const int mode = record->mode ? *record->mode : -1;
    return zelv::desktop::runOnGuiBlocking([action, path, mode] {
        if (mode != 0 || action != "open") return;
        if (auto& open = zelv::desktop::desktopHooks().openFiles) open(QStringList{path});
    });
}

bool zelvGUI::export_function_openvar_zelv(void* in, void*&) {
    const char* const* name = static_cast<const char* const*>(in);
    const QString text = name ? utf8(*name) : QString();
    return zelv::desktop::postToGui([text] {
        if (auto& open = zelv::desktop::desktopHooks().openVariable) open(text);
    });
}

bool zelvGUI::export_function_doc_zelv(void* in, void*&) {
    const char* const* topic = static_cast<const char* const*>(in);
    const QString text = topic ? utf8(*topic) : QString();
    return zelv::desktop::runOnGuiBlocking([text] {
        if (auto& open = zelv::desktop::desktopHooks().openDoc) open(text);
    });
}

bool zelvGUI::export_function_edit_zelv(void* in, void*&) {
    QStringList files;
    for (const char* const* name = static_cast<const char* const*>(in); name && *name; ++name)
        files << QString::fromUtf8(*name);
    return zelv::desktop::runOnGuiBlocking([files] {
        if (auto& edit = zelv::desktop::desktopHooks().editFiles) edit(files);
    });
}

bool zelvGUI::export_function_clc_zelv(void*, void*&) {
    clear_cmd_window();
    return true;
}

bool zelvGUI::export_function_call_me_zelv(void* in, void*& out) {
    const char* text = static_cast<const char*>(in);
    t_callMeSlot = std::string("call_me called with text \"") + (text ? text : "") + "\".";
    out = &t_callMeSlot;
    return true;
}

bool zelvGUI::export_function_new_window_zelv(void*, void*&) {
    // The GUI takes the flag itself, so the asker never waits without end.
    int expected = 0;
    while (!g_newWindow.compare_exchange_weak(expected, 1)) {
        expected = 0;
        if (!zelv::desktop::guiLoopRunning()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!zelv::desktop::postToGui([] { zelvGUI::new_window(); })) zelvGUI::new_window();
    while (g_newWindow.load() != 0) {
        if (!zelv::desktop::guiLoopRunning()) {
            zelvGUI::new_window();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool zelvGUI::export_function_preload_zelv(void* in, void*& out) {
    t_preloadSlot = cmd_preload(in);
    out = &t_preloadSlot;
    return true;
}

bool zelvGUI::export_function_set_simu_status_progress_zelv(void* in, void*& out) {
    t_progressSlot = true;
    if (!in) return true;
    const auto* record = static_cast<const ProgressRecord*>(in);
    const std::string text = record->text ? record->text : "";
    if (!record->percent || static_cast<unsigned>(*record->percent) > 100u) {
        t_progressSlot = false;
        out = &t_progressSlot;
        return false;
    }
    zelv::BuiltinFunction progress = zelv::lookup_internal_function("set_zelvqflow_progress");
    if (!progress) {
        out = &t_progressSlot;
        return true;
    }
    const std::int32_t percent = *record->percent;
    std::vector<std::shared_ptr<const zelv::za_obj>> inputs{zelv::make_char_row(text),
                                                            zelv::make_compact_value<std::int32_t>(&percent, 1, 1)};
    std::vector<std::shared_ptr<zelv::za_obj>> outputs(1);
    progress(inputs, outputs);
    t_progressSlot = !outputs.empty() && outputs[0] && outputs[0]->as_bool();
    out = &t_progressSlot;
    return t_progressSlot;
}

bool zelvGUI::export_function_window_width_zelv(void*, void*& out) {
    t_widthSlot = cmd_window_width();
    out = &t_widthSlot;
    return true;
}

namespace {
void* answerQuery(const std::string& name, void* in) {
    void* out = nullptr;
    return zelvGUI::call_export_funtion(name, in, out) ? out : nullptr;
}
}  // namespace

// The front-end's query entry, bound by the kernel under this C++ name.
void* K2FQuery(const std::string& key, void* in) { return answerQuery(key, in); }

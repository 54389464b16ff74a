#pragma once
// The desktop's answers to the kernel's questions: a registry of handlers by key, and the hand-over
// of work to the GUI thread for the keys that touch widgets.

#include <atomic>
#include <functional>
#include <string>

#include <QString>
#include <QStringList>

class zelvGUI {
public:
    using Handler = bool (*)(void* in, void*& out);

    static void register_export_function(const std::string& key, Handler handler);
    // The handler's result; false, with a message on the kernel's error stream, for a key nobody
    // serves.
    static bool call_export_funtion(const std::string& key, void* in, void*& out);
    // The new-window flag's value, cleared when it was set.
    static int new_window();

    static bool export_function_callback_zelv(void* in, void*& out);
    static bool export_function_commit_input_zelv(void* in, void*& out);
    static bool export_function_openfile_zelv(void* in, void*& out);
    static bool export_function_openvar_zelv(void* in, void*& out);
    static bool export_function_doc_zelv(void* in, void*& out);
    static bool export_function_edit_zelv(void* in, void*& out);
    static bool export_function_clc_zelv(void* in, void*& out);
    static bool export_function_call_me_zelv(void* in, void*& out);
    static bool export_function_new_window_zelv(void* in, void*& out);
    static bool export_function_preload_zelv(void* in, void*& out);
    static bool export_function_set_simu_status_progress_zelv(void* in, void*& out);
    static bool export_function_window_width_zelv(void* in, void*& out);
};

namespace zelv::desktop {

// Runs work on the GUI thread and waits for it. On the GUI thread itself it runs at once; with no
// event loop running (not yet started or already ended) it runs nothing and returns false.
bool runOnGuiBlocking(const std::function<void()>& work);
// Posts work to the GUI thread without waiting; false with no event loop.
bool postToGui(const std::function<void()>& work);
// Marks the GUI event loop as running or ended; ending releases every waiting asker.
void setGuiLoopRunning(bool running);
bool guiLoopRunning();

// Hooks of the main window that the keys reach; unset ones do nothing.
struct DesktopHooks {
    std::function<void(const QStringList&)> openFiles;
    std::function<void(const QString&)> openVariable;
    std::function<void(const QString&)> openDoc;
    std::function<void(const QStringList&)> editFiles;
};
DesktopHooks& desktopHooks();

}  // namespace zelv::desktop

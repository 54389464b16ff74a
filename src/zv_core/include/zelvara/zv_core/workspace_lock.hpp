#pragma once
// One lock over the interpreter's workspaces: their symbol tables and the values in them.
//
// The interpreter thread holds it whenever it evaluates (command lines, scripts, callbacks and
// timers it runs, debugger evaluations) and lets it go only while it waits for a line: the
// prompt, input and every debugger stop. Any other thread takes it around each workspace query:
// a worker waits for it (and gives up when the process quits); the GUI thread only tries it, so
// the GUI thread never waits for the interpreter.
//
// Lock order: the workspace lock before the graphics lock and before any mutex of a front-end.
// Nobody waits for the workspace lock while holding the graphics lock or while the GUI thread
// waits for them. The interpreter thread may wait for the GUI thread while it holds the lock,
// because the GUI thread never waits for it. A front-end acknowledges a command's output without
// waiting for a workspace query first: the interpreter lets go only once it waits for a line.

namespace zelv {

class workspace_lock {
public:
    static workspace_lock& instance();

    // Re-entrant for the thread that holds it. lock() waits, except on the GUI thread, where it
    // only tries; false when the lock was not taken (the GUI thread found it held, or the process
    // is quitting).
    bool lock();
    bool try_lock();
    void unlock();
    bool held_by_this_thread() const;

    // The interpreter thread's own: waits, never gives up, and takes `depth` levels.
    void take(unsigned depth = 1);
    // Lets go of every level this thread holds and returns how many it held (0: none).
    unsigned release_all();

    // The front-end names its GUI thread (the calling thread) once.
    static void set_gui_thread();
    static bool on_gui_thread();

    // A waiting thread gives up once the probe answers true (the kernel installs its quit flag);
    // wake_waiters makes every waiting thread ask the probe again.
    void set_quit_probe(bool (*probe)());
    void wake_waiters();

    workspace_lock(const workspace_lock&) = delete;
    workspace_lock& operator=(const workspace_lock&) = delete;

private:
    workspace_lock() = default;
};

// Holds the workspace lock for a scope. wait: as workspace_lock::lock(); attempt: only tries.
class workspace_hold {
public:
    enum mode { wait, attempt };
    explicit workspace_hold(mode m = wait);
    ~workspace_hold();
    bool owns() const { return owns_; }
    explicit operator bool() const { return owns_; }

    workspace_hold(const workspace_hold&) = delete;
    workspace_hold& operator=(const workspace_hold&) = delete;

private:
    bool owns_;
};

}  // namespace zelv

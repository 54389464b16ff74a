#pragma once
// The kernel's six output channels with capture buffers, the diary, and the two plain streams
// that the terminal front-ends drain.

#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace zelv::io {

// Text of the displayed channels (0 output, 1 warnings, 2 errors) waits in one queue in the order
// it was written, so a front-end that drains them shows a warning between the outputs around it.
struct pending_text {
    int channel;
    std::string text;
};

class channel {
public:
    explicit channel(int index = 0) : index_(index) {}
    void write(const std::string& text);
    // Flushes the diary copy; does nothing while a capture is attached.
    void flush();
    std::string read_clear();
    bool empty() const;
    void attach_buffer(std::string* buffer);
    void detach_buffer();
    void detach_all_buffers();
    bool capturing() const;

private:
    bool displayed() const { return index_ >= 0 && index_ <= 2; }
    int index_;
    mutable std::mutex mutex_;
    std::string text_;  // channels 3-5; the displayed ones keep theirs in the shared queue
    std::deque<std::string*> captures_;
};

// Takes the text of every displayed channel, in the order it was written.
std::vector<pending_text> read_displayed_clear();

// Held by a front-end while it takes displayed text and prints it: a crash waits for the text
// the front-end holds to be printed.
class printing_scope {
public:
    printing_scope();
    ~printing_scope();
    printing_scope(const printing_scope&) = delete;
    printing_scope& operator=(const printing_scope&) = delete;
};

// For a fatal signal's handler: waits up to wait_ms for the front-end to print the displayed text
// (the queue empty, no printing_scope held), then, when fd >= 0, writes what is still queued
// to fd unless another thread holds the queue. Waits for no lock; allocates nothing.
void flush_displayed_after_crash(int fd, int wait_ms) noexcept;

// Indices outside 0..5 select channel 0.
channel& channel_at(int index);
channel& out_channel();
channel& err_channel();
void write_flush(int index, const std::string& text);
void write_out_flush(const std::string& text);
void write_err_flush(const std::string& text);

class diary {
public:
    static diary& instance();
    // 0 success or already on, 1 the name does not resolve to a path, 2 the file does not open.
    int enable(const std::string& name);
    int disable();
    bool is_on() const;
    std::string file_name() const;
    void write(const std::string& text, bool flush);
    void flush();

private:
    diary() = default;
    mutable std::mutex mutex_;
    std::unique_ptr<std::ofstream> file_;
    std::string file_name_ = "diary";
};

// Arguments of the keys "write_io_flush" and "io_attach_buf".
struct write_record {
    const int* index;
    const std::string* text;
};
struct attach_record {
    const int* index;
    std::string* buffer;
};

extern std::stringstream cout;
extern std::stringstream cerr;
// Held by writers of cout/cerr from other threads and by the front-ends while they take and
// empty the streams' text.
std::mutex& stream_mutex();

}  // namespace zelv::io

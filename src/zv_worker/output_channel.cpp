/*
 * Buffers text written to numbered channels until a front end reads it, and copies it to a diary
 * file when one is open. Displayed channels share one queue, which keeps the order of writes
 * across channels, while the others each fill their own string. While a capture buffer is attached
 * to a channel, its text goes there and to neither of the others. A channel's lock is taken before
 * the queue's or the diary's, and these two never take a channel's lock, so the order cannot
 * invert. After a crash, two atomics tell whether output is still pending without touching a lock.
 */
#include <zelvara/zv_worker/output_channel.hpp>

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace zelv::io {

std::stringstream cout;
std::stringstream cerr;

std::mutex& stream_mutex() {
    static std::mutex m;
    return m;
}

namespace {

// Read by a crash handler without the queue's lock.
std::atomic<std::size_t> queued_entries{0};
// Live printing_scope objects. Text already taken from the queue may still be on its way out, so
// an empty queue alone does not mean that everything was printed.
std::atomic<int> printing_front_ends{0};

// The displayed channels' text; neighbouring writes to one channel share an entry.
class display_queue {
public:
    void append(int index, const std::string& text) {
        std::lock_guard lock(mutex_);
        // Only the last entry is extended, which keeps the order between channels: writing "a" and
        // "b" to 0, "x" to 2 and "c" to 0 leaves the entries "ab", "x", "c".
        if (!items_.empty() && items_.back().channel == index) items_.back().text += text;
        else items_.push_back({index, text});
        queued_entries = items_.size();
    }
    std::string take(int index) {
        std::lock_guard lock(mutex_);
        std::string out;
        for (auto it = items_.begin(); it != items_.end();) {
            if (it->channel == index) {
                out += it->text;
                it = items_.erase(it);
            } else {
                ++it;
            }
        }
        queued_entries = items_.size();
        return out;
    }
    bool holds(int index) const {
        std::lock_guard lock(mutex_);
        // Appending an empty string can leave an entry without text, so finding an entry for the
        // channel is not enough.
        for (const pending_text& item : items_)
            if (item.channel == index && !item.text.empty()) return true;
        return false;
    }
    std::vector<pending_text> take_all() {
        std::lock_guard lock(mutex_);
        std::vector<pending_text> out(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
        // Moving the texts out leaves the emptied entries in the deque, so they still have to be
        // removed.
        items_.clear();
        queued_entries = 0;
        return out;
    }
    // The queued text to fd, unless the queue is held; the queue stays locked, so that no one
    // prints it again while the process ends.
    void write_once_ended(int fd) noexcept {
        // Waiting for the lock could hang the ending process if its holder never runs again.
        if (!mutex_.try_lock()) return;
        for (const pending_text& item : items_) {
            const char* p = item.text.data();
            std::size_t n = item.text.size();
            while (n > 0) {
                // write may accept only part of the text: if 4 of 10 bytes go out, p moves on by 4
                // and n becomes 6. An interrupted call is repeated, and any other failure drops
                // the rest.
                const ssize_t w = ::write(fd, p, n);
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) return;
                p += w;
                n -= static_cast<std::size_t>(w);
            }
        }
    }

private:
    mutable std::mutex mutex_;
    std::deque<pending_text> items_;
};

display_queue& displayed_text() {
    static display_queue queue;
    return queue;
}

}  // namespace

std::vector<pending_text> read_displayed_clear() { return displayed_text().take_all(); }

printing_scope::printing_scope() { ++printing_front_ends; }
printing_scope::~printing_scope() { --printing_front_ends; }

void flush_displayed_after_crash(int fd, int wait_ms) noexcept {
    // Gives the front ends time to print by themselves, in steps of 5 ms: a wait_ms of 12 checks
    // at 0, 5 and 10. Zero or less skips the wait.
    for (int waited = 0; waited < wait_ms; waited += 5) {
        if (queued_entries == 0 && printing_front_ends == 0) return;
        timespec pause{0, 5 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    if (fd >= 0) displayed_text().write_once_ended(fd);
}

void channel::write(const std::string& text)
{
    std::lock_guard lock(mutex_);
    // Only the innermost capture receives the text, and captured text reaches neither the display
    // nor the diary.
    if (captures_.empty()) {
        if (displayed())
            displayed_text().append(index_, text);
        else
            text_ += text;
        diary& d = diary::instance();
        if (d.is_on())
            d.write(text, false);
    } else {
        *captures_.back() += text;
    }
}

void channel::flush()
{
    std::lock_guard lock(mutex_);
    if (!captures_.empty())
        return;
    diary& d = diary::instance();
    if (d.is_on())
        d.flush();
}

std::string channel::read_clear()
{
    std::lock_guard lock(mutex_);
    if (displayed())
        return displayed_text().take(index_);
    std::string out;
    out.swap(text_);
    return out;
}

bool channel::empty() const
{
    std::lock_guard lock(mutex_);
    if (displayed())
        return !displayed_text().holds(index_);
    return text_.empty();
}

void channel::attach_buffer(std::string* buffer)
{
    std::lock_guard lock(mutex_);
    // Only the pointer is kept, so the caller's string must live until it is detached.
    captures_.push_back(buffer);
}

void channel::detach_buffer()
{
    std::lock_guard lock(mutex_);
    if (!captures_.empty())
        captures_.pop_back();
}

void channel::detach_all_buffers()
{
    std::lock_guard lock(mutex_);
    captures_.clear();
}

bool channel::capturing() const
{
    std::lock_guard lock(mutex_);
    return !captures_.empty();
}

channel& channel_at(int index)
{
    static std::array<channel, 6> channels{channel(0), channel(1), channel(2), channel(3), channel(4), channel(5)};
    // Tested before the cast below, which would turn -1 into a huge index. Any number outside 0 to
    // 5 means channel 0.
    if (index < 0 || index > 5)
        index = 0;
    return channels[static_cast<size_t>(index)];
}

channel& out_channel()
{
    return channel_at(0);
}

channel& err_channel()
{
    return channel_at(2);
}

void write_flush(int index, const std::string& text)
{
    channel& c = channel_at(index);
    c.write(text);
    if (!c.capturing())
        c.flush();
}

void write_out_flush(const std::string& text)
{
    write_flush(0, text);
}

void write_err_flush(const std::string& text)
{
    write_flush(2, text);
}

diary& diary::instance()
{
    static diary instance;
    return instance;
}

int diary::enable(const std::string& name)
{
    std::lock_guard lock(mutex_);
    // An empty name means the file used last: nothing to do while the diary is on, otherwise
    // file_name_ is opened again.
    if (file_ && name.empty())
        return 0;
    std::error_code ec;
    auto path = std::filesystem::absolute(name.empty() ? file_name_ : name, ec);
    if (!ec)
        path = std::filesystem::weakly_canonical(path, ec);
    if (ec || path.empty())
        return 1;
    auto stream = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::app);
    if (!stream->is_open())
        return 2;
    // Members change only once the new file is open, so a failed call (1 for the path, 2 for the
    // opening) leaves the current diary running.
    file_name_ = path.string();
    file_ = std::move(stream);
    return 0;
}

int diary::disable()
{
    std::lock_guard lock(mutex_);
    // Destroying the stream flushes and closes the file. file_name_ stays, for a later enable
    // without a name.
    file_.reset();
    return 0;
}

bool diary::is_on() const
{
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

std::string diary::file_name() const
{
    std::lock_guard lock(mutex_);
    return file_name_;
}

void diary::write(const std::string& text, bool flush)
{
    std::lock_guard lock(mutex_);
    if (!file_ || !file_->good())
        return;
    file_->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (flush)
        file_->flush();
}

void diary::flush()
{
    std::lock_guard lock(mutex_);
    if (file_ && file_->good())
        file_->flush();
}

}  // namespace zelv::io

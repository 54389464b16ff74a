// The buffer every display writes through, and the small printf-style formatters.
#pragma once

#include "format_text.hpp"

#include <cstdio>
#include <iosfwd>
#include <string>
#include <string_view>

namespace zelv::internal {

// One writer per display call. The sink decides what happens when the buffer passes
// its limit: the text sink cuts the display with a marker, the others hand it on.
class DisplayWriter {
public:
    enum class sink { text, stream, kernel_output, kernel_error };

    DisplayWriter(sink kind, long limit, std::ostream* target = nullptr)
        : limit_(static_cast<unsigned long>(limit)), kind_(kind), target_(target) {}

    DisplayWriter(const DisplayWriter&) = delete;
    DisplayWriter& operator=(const DisplayWriter&) = delete;

    void write(std::string_view text) {
        if (truncated_) return;
        buffer_.append(text);
        // Compared unsigned, so a negative limit never triggers a flush before the last one.
        if (buffer_.size() > limit_) limit_reached();
    }
    void write(const char* text) { write(std::string_view(text)); }
    void write(const std::string& text) { write(std::string_view(text)); }
    void put(char c) {
        if (truncated_) return;
        buffer_.push_back(c);
        if (buffer_.size() > limit_) limit_reached();
    }
    void newline() { put('\n'); }

    // Hands the buffer to the destination of a console sink and empties it.
    void flush();

    // Once the text sink has cut the display, nothing more is written; displays stop walking.
    bool stopped() const { return truncated_; }

    std::string& text() { return buffer_; }

    // Drops the text not yet handed on (used when a display fails half way).
    void discard() {
        buffer_.clear();
        truncated_ = false;
    }

private:
    void limit_reached();

    std::string buffer_;
    unsigned long limit_;
    sink kind_;
    std::ostream* target_;
    bool truncated_ = false;
};

// A formatted text in a stack buffer, with a heap fallback for long results, so that
// formatting one element costs no allocation in the common case.
class format_buffer {
public:
    template <class... Args>
    std::string_view format(const char* fmt, Args... args) {
        int n = std::snprintf(small_, sizeof small_, fmt, printf_argument(args)...);
        if (n < 0) return {};
        if (static_cast<size_t>(n) < sizeof small_) return {small_, static_cast<size_t>(n)};
        big_.resize(static_cast<size_t>(n) + 1);
        std::snprintf(big_.data(), big_.size(), fmt, printf_argument(args)...);
        big_.resize(static_cast<size_t>(n));
        return big_;
    }

private:
    char small_[128];
    std::string big_;
};

// A display message in the catalogue "zelv_core".
const char* core_text(const char* msgid);

}  // namespace zelv::internal

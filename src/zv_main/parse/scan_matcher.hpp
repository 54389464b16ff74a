#pragma once
// Input buffer and match bookkeeping under the generated scanner automata.

#include <cstddef>
#include <string>
#include <string_view>

namespace zelv::scanp {

// Line and column of a buffer position; lines from 1, columns from 0.
struct line_column {
    int line = 1;
    int column = 0;
};

// Source range of a match as the parsers report it: lines and columns from 1, end column one past
// the last character.
struct match_location {
    const std::string* file = nullptr;
    int begin_line = 1;
    int begin_column = 1;
    int end_line = 1;
    int end_column = 1;
};

// Called when the buffer is used up: returns true when more input was appended.
class input_refill {
public:
    virtual bool refill() = 0;

protected:
    ~input_refill() = default;
};

// The text being scanned, the read position of the automata and the current match. Characters are
// counted as bytes other than UTF-8 continuation bytes; a tab counts as one column. Line and column
// are counted incrementally from a checkpoint that follows the matches, so every byte is counted a
// bounded number of times however long a line is.
class matcher {
public:
    // Positions used by the generated automata.
    std::size_t cursor = 0;
    std::size_t marker = 0;
    std::size_t ctxmarker = 0;

    void set_refill(input_refill* r) { refill_ = r; }

    // Replaces the whole input; the counts start again at line 1.
    void set_input(std::string_view text);
    // As set_input, the text taken over instead of copied.
    void take_input(std::string&& text);
    // Drops everything buffered: the matcher starts over as on new, empty input.
    void flush();
    // Adds text at the end of the input; its first character is on the given line.
    void append_input(std::string_view text, int first_line);
    // Adds text at the end of the input, counted on from the text before it.
    void append_input(std::string_view text);

    std::size_t size() const { return buf_.size(); }
    unsigned char byte_at(std::size_t i) const
    {
        return i < buf_.size() ? static_cast<unsigned char>(buf_[i]) : 0;
    }
    // Called by the automata at the end of the buffer.
    bool fill();

    // Begins a match at the cursor; the automaton moves the cursor to the match end.
    void begin_match() { token_ = end_ = cursor; }
    // Fixes the end of the match where the automaton left the cursor; look-ahead moves the cursor
    // on without changing the match.
    void end_match() { end_ = cursor; }
    void set_match_end(std::size_t e) { end_ = e; }
    std::size_t match_begin() const { return token_; }
    std::size_t match_end() const { return end_; }
    std::string_view text() const { return std::string_view(buf_).substr(token_, end_ - token_); }
    // Buffered text from `begin` up to `end`.
    std::string_view slice(std::size_t begin, std::size_t end) const
    {
        return std::string_view(buf_).substr(begin, end - begin);
    }

    // Next character after the cursor, consumed; -1 at the end of the input (after the refill hook).
    int input();
    // Puts one character back in front of the cursor.
    void unput(char c);
    // Next character without consuming it; -1 at the end.
    int peek();
    // Puts text in front of the cursor, so that it is read next.
    void insert(std::string_view text);
    // Puts back one line feed for a line end that was matched and is scanned again.
    void put_back_line_feed();
    // True when nothing is left (asks the refill hook first).
    bool at_end();
    // True at the start of the input or right after a line feed.
    bool at_bol() const { return cursor == 0 ? bol_at_start_ : buf_[cursor - 1] == '\n'; }
    // From the start of the match to the end of its line (line feed excluded).
    std::string_view rest_of_line() const;

    line_column position_of(std::size_t pos);
    match_location location(const std::string* file);

private:
    std::string buf_;
    std::size_t token_ = 0;
    std::size_t end_ = 0;
    bool bol_at_start_ = true;
    // Set when the refill hook had nothing more; only new input clears it.
    bool exhausted_ = false;
    input_refill* refill_ = nullptr;
    // Counted up to check_pos_: line and column there.
    std::size_t check_pos_ = 0;
    int check_line_ = 1;
    int check_col_ = 0;
    match_location cached_;
    std::size_t cached_begin_ = 0;
    std::size_t cached_end_ = 0;
    bool cached_valid_ = false;
};

}  // namespace zelv::scanp

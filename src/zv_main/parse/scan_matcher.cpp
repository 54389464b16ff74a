#include "parse/scan_matcher.hpp"

#include <algorithm>

namespace zelv::scanp {

namespace {
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

void matcher::set_input(std::string_view text) { take_input(std::string(text)); }

void matcher::take_input(std::string&& text)
{
    buf_ = std::move(text);
    cursor = marker = ctxmarker = token_ = end_ = 0;
    bol_at_start_ = true;
    exhausted_ = false;
    cached_valid_ = false;
    check_pos_ = 0;
    check_line_ = 1;
    check_col_ = 0;
}

void matcher::flush() { take_input(std::string()); }

void matcher::append_input(std::string_view text, int first_line)
{
    position_of(buf_.size());
    check_line_ = first_line;
    check_col_ = 0;
    buf_.append(text);
    exhausted_ = false;
}

void matcher::append_input(std::string_view text)
{
    buf_.append(text);
    exhausted_ = false;
}

bool matcher::fill()
{
    if (cursor < buf_.size())
        return true;
    if (exhausted_)
        return false;
    std::size_t old = buf_.size();
    if (refill_ == nullptr || !refill_->refill() || buf_.size() <= old) {
        exhausted_ = true;
        return false;
    }
    return true;
}

bool matcher::at_end()
{
    while (cursor >= buf_.size()) {
        if (!fill())
            return true;
    }
    return false;
}

int matcher::input()
{
    if (at_end())
        return -1;
    return static_cast<unsigned char>(buf_[cursor++]);
}

int matcher::peek()
{
    if (at_end())
        return -1;
    return static_cast<unsigned char>(buf_[cursor]);
}

void matcher::unput(char c)
{
    if (cursor > 0 && buf_[cursor - 1] == c) {
        --cursor;
        return;
    }
    insert(std::string_view(&c, 1));
}

void matcher::insert(std::string_view text)
{
    if (cursor >= text.size() && !text.empty() &&
        std::string_view(buf_).substr(cursor - text.size(), text.size()) == text) {
        cursor -= text.size();
        return;
    }
    // Text read ahead after the match is consumed: put-back text that fits there overwrites it,
    // so a put-back never moves the rest of a large buffer.
    if (text.size() <= cursor - end_) {
        std::copy(text.begin(), text.end(), buf_.begin() + static_cast<std::ptrdiff_t>(cursor - text.size()));
        cursor -= text.size();
        return;
    }
    // Counted text after the cursor would no longer match the buffer.
    if (check_pos_ > cursor)
        position_of(cursor);
    buf_.insert(cursor, text);
    cached_valid_ = false;
    if (end_ > cursor)
        end_ = cursor;
    if (token_ > cursor)
        token_ = cursor;
}

void matcher::put_back_line_feed()
{
    // The match ended with CR or LF: that byte becomes the line feed read next.
    if (cursor > 0 && (buf_[cursor - 1] == '\n' || buf_[cursor - 1] == '\r')) {
        buf_[cursor - 1] = '\n';
        --cursor;
        return;
    }
    unput('\n');
}

std::string_view matcher::rest_of_line() const
{
    std::size_t end = buf_.find('\n', token_);
    if (end == std::string::npos)
        end = buf_.size();
    return std::string_view(buf_).substr(token_, end - token_);
}

line_column matcher::position_of(std::size_t pos)
{
    pos = std::min(pos, buf_.size());
    if (pos < check_pos_) {
        // Back to an earlier position (text put back before a match): recount from its line start.
        int lines_between = static_cast<int>(std::count(buf_.begin() + pos, buf_.begin() + check_pos_, '\n'));
        std::size_t line_start = pos;
        while (line_start > 0 && buf_[line_start - 1] != '\n')
            --line_start;
        int col = 0;
        for (std::size_t i = line_start; i < pos; ++i)
            col += is_continuation(buf_[i]) ? 0 : 1;
        check_line_ -= lines_between;
        check_col_ = col;
        check_pos_ = pos;
        return {check_line_, check_col_};
    }
    for (std::size_t i = check_pos_; i < pos; ++i) {
        char c = buf_[i];
        if (c == '\n') {
            ++check_line_;
            check_col_ = 0;
        } else if (!is_continuation(c)) {
            ++check_col_;
        }
    }
    check_pos_ = pos;
    return {check_line_, check_col_};
}

match_location matcher::location(const std::string* file)
{
    // A token and its node ask for the same range.
    if (cached_valid_ && cached_begin_ == token_ && cached_end_ == end_ && cached_.file == file)
        return cached_;
    match_location loc;
    loc.file = file;
    line_column b = position_of(token_);
    // The end is counted from a copy so that the checkpoint stays at the match start, where the
    // next match begins or behind which text may be put back.
    int line = b.line, col = b.column;
    for (std::size_t i = token_; i < end_ && i < buf_.size(); ++i) {
        char c = buf_[i];
        if (c == '\n') {
            ++line;
            col = 0;
        } else if (!is_continuation(c)) {
            ++col;
        }
    }
    loc.begin_line = b.line;
    loc.begin_column = b.column + 1;
    loc.end_line = line;
    if (end_ <= token_)
        loc.end_column = loc.begin_column + 1;
    else
        loc.end_column = col == 0 ? 2 : col + 1;
    cached_ = loc;
    cached_begin_ = token_;
    cached_end_ = end_;
    cached_valid_ = true;
    return loc;
}

}  // namespace zelv::scanp

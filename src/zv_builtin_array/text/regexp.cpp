// regexp and regexpi: the matches of one or more patterns in one or more texts, as positions,
// matched texts, tokens, named tokens and the pieces between the matches.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../index/assign_convert.hpp"
#include "../message.hpp"
#include "regexp_builtins.hpp"
#include "regexp_engine.hpp"
#include "regexp_values.hpp"

namespace zelv::internal {

namespace {

const std::vector<std::string>& option_words() {
    static const std::vector<std::string> words = {
        "start",      "end",        "tokenextents", "match",      "tokens",     "names",
        "split",      "all",        "nowarnings",   "matchcase",  "noemptymatch", "dotall",
        "stringanchors", "literalspacing", "once",  "warnings",   "ignorecase", "emptymatch",
        "dotexceptnewline", "lineanchors", "freespacing", "forcecelloutput"};
    return words;
}

constexpr std::size_t selector_count = 7;
constexpr std::size_t first_flag = 7;
constexpr std::size_t first_opposite = 14;
constexpr std::size_t force_cell = 21;

struct regexp_request {
    std::vector<std::string> texts, patterns;
    std::map<std::string, long> selection;  // output name -> position in out
    std::map<std::string, bool> flags;
    bool string_output = false;
    bool cell_output = false;
};

void parse_regexp_args(const regexp_inputs& in, regexp_request& req, std::size_t nargout, bool ignore_case,
                       const char* builtin) {
    req.string_output = in[0]->type() == ZA_STRING;
    req.cell_output = in[1]->is_cell_of_char_vector();
    read_text_list(req.texts, in[0], "输入文本 str 必须为字符向量、字符向量元胞数组或字符串数组。");
    read_text_list(req.patterns, in[1], "正则表达式 expression 必须为字符向量、字符向量元胞数组或字符串数组。");
    if (req.texts.size() > 1 && req.patterns.size() > 1 && req.texts.size() != req.patterns.size())
        msg::arg_error("当输入文本 str 和正则表达式 expression 的数量都大于 1 时必须相同。");
    const auto& words = option_words();
    for (std::size_t j = 2; j < in.size(); ++j) {
        if (!is_text_scalar(*in[j])) msg::arg_error("其他参数必须为字符行向量或字符串标量。");
        std::string word = in[j]->as_string();
        const std::size_t index = regexp_option_index(word, words, builtin);
        if (index == force_cell) {
            req.cell_output = true;
        } else if (index < selector_count) {
            const std::string& name = words[index];
            if (req.selection.count(name)) msg::arg_error("%s 选项只能出现一次。", word.c_str());
            if (req.selection.size() == nargout) msg::arg_error("为 '%s' 选项指定的输出数不足。", word.c_str());
            const long position = static_cast<long>(req.selection.size());
            req.selection[name] = position;
        } else {
            const bool opposite = index >= first_opposite;
            const std::string& key = words[opposite ? index - 7 : index];
            const auto it = req.flags.find(key);
            if (it == req.flags.end())
                req.flags[key] = !opposite;
            else if (it->second != opposite)
                msg::arg_error("%s 选项只能出现一次。", word.c_str());
            else
                msg::arg_error("无法将 %1$s 选项与 %2$s 选项结合使用。", words[index].c_str(),
                               words[opposite ? index - 7 : index + 7].c_str());
        }
    }
    for (std::size_t i = 0; i < selector_count && req.selection.size() < nargout; ++i) {
        const long position = static_cast<long>(req.selection.size());
        req.selection.try_emplace(words[i], position);
    }
    for (std::size_t i = first_flag; i < first_opposite; ++i)
        req.flags.try_emplace(words[i], !(ignore_case && words[i] == "matchcase"));
}

// A 1-by-n row of make(0), ..., make(n - 1) (0x0 when n is 0).
template <class Make>
std::shared_ptr<za_obj> cell_row(std::size_t n, Make make) {
    if (n == 0) return std::make_shared<za_obj>(ZA_CELL, new cell_array());
    // Every slot is written before the row is handed out.
    auto row = make_cell_row(static_cast<long>(n));
    auto& slots = row->payload<cell_array>().data();
    for (std::size_t k = 0; k < n; ++k) slots[static_cast<long>(k)] = make(k);
    return row;
}

// The texts of items as a 1-by-n cell of char rows or string array (0x0 when there are none).
template <class List, class Text>
std::shared_ptr<za_obj> text_list(const List& items, bool string_mode, Text text) {
    const long n = static_cast<long>(items.size());
    if (string_mode) {
        auto* m = new matrix<std::string>(n ? 1 : 0, n);
        auto value = std::make_shared<za_obj>(ZA_STRING, m);
        for (long k = 0; k < n; ++k) (*m)[k] = text(items[static_cast<std::size_t>(k)]);
        return value;
    }
    if (n <= k_text_row_most) {
        // Only the first n views are made.
        union views {
            views() {}
            std::string_view at[k_text_row_most];
        } texts;
        for (long k = 0; k < n; ++k) std::construct_at(&texts.at[k], text(items[static_cast<std::size_t>(k)]));
        return make_text_row(std::span<const std::string_view>(texts.at, static_cast<std::size_t>(n)));
    }
    // Every slot is written before the row is handed out.
    auto row = make_cell_row(n);
    auto& slots = row->payload<cell_array>().data();
    for (long k = 0; k < n; ++k) slots[k] = make_char_row(text(items[static_cast<std::size_t>(k)]));
    return row;
}

const std::string& itself(const std::string& t) { return t; }

std::shared_ptr<za_obj> positions(const matchData& r, int which) {
    const long m = static_cast<long>(r.matches.size());
    auto* d = new matrix<double>(m ? 1 : 0, m);
    auto value = std::make_shared<za_obj>(ZA_DOUBLE, d);
    for (long k = 0; k < m; ++k) {
        const auto& ext = r.matches[static_cast<std::size_t>(k)];
        (*d)[k] = static_cast<double>(which == 0 ? ext[0] + 1 : ext[1]);
    }
    return value;
}

std::shared_ptr<za_obj> token_extents(const matchData& r) {
    return cell_row(r.token_lists(), [&r](std::size_t k) {
        const auto list = r.tokens(k);
        const long n = static_cast<long>(list.size());
        auto* d = new matrix<double>(n, 2);
        auto value = std::make_shared<za_obj>(ZA_DOUBLE, d);
        for (long t = 0; t < n; ++t) {
            (*d)(t, 0) = static_cast<double>(list[static_cast<std::size_t>(t)][0] + 1);
            (*d)(t, 1) = static_cast<double>(list[static_cast<std::size_t>(t)][1]);
        }
        return value;
    });
}

// The text of a token's range in text (ranges lie in the text).
auto token_text_in(const std::string& text) {
    return [&text](const auto& range) {
        return std::string_view(text.data() + range[0], static_cast<std::size_t>(range[1] - range[0]));
    };
}

std::shared_ptr<za_obj> token_texts(const matchData& r, const std::string& text, bool string_mode) {
    const auto token_text = token_text_in(text);
    const bool none = r.token_lists() == 0;
    const std::size_t g = none ? r.matches.size() : r.token_lists();
    if (g == 0) return empty_text_list(string_mode);
    return cell_row(g, [&](std::size_t k) {
        if (none || r.tokens(k).empty()) return empty_row(string_mode);
        return text_list(r.tokens(k), string_mode, token_text);
    });
}

// The rows of tokens_as_found as its matches are found: the first few apart, the rest in the
// elements of the result cell, whose room grows as for appends to any cell.
class token_rows {
public:
    token_rows(const std::string& text, bool string_mode) : text_(text), string_mode_(string_mode) {}

    static void add(void* context, std::span<const std::array<long, 2>> tokens) {
        static_cast<token_rows*>(context)->add(tokens);
    }

    // A slot stays null for a match without tokens until a later match has some.
    template <class Range> void add(std::span<const Range> tokens) {
        if (count_ == room_) grow();
        if (!tokens.empty()) {
            fill_empty(kept_, count_);
            at_[count_] = text_list(tokens, string_mode_, token_text_in(text_));
            kept_ = count_ + 1;
            reached_ = static_cast<std::size_t>(tokens.back()[1]);
        }
        ++count_;
    }

    // Rows made elsewhere go straight into the slots, from count() on (a cell's by then); room()
    // slots in all, moved by make_room.
    std::shared_ptr<za_obj>* slots() const { return at_; }
    std::size_t count() const { return count_; }
    std::size_t kept() const { return kept_; }
    std::size_t room() const { return room_; }
    // Room for at least rows rows, of which the first made are in the slots.
    void make_room(std::size_t made, std::size_t rows) {
        count_ = made;
        grow(rows);
    }
    // Rows made elsewhere: count in all, the last with tokens kept - 1 (none when 0); the null
    // slots below kept filled already.
    void take_made(std::size_t count, std::size_t kept) {
        count_ = count;
        kept_ = kept;
    }
    void fill_empty(std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) at_[k] = empty_row(string_mode_);
    }

    // The 1-by-g row of every match up to the last one with tokens (all of them when none has).
    std::shared_ptr<za_obj> result() {
        const std::size_t g = kept_ ? kept_ : count_;
        if (g == 0) return empty_text_list(string_mode_);
        fill_empty(0, kept_ ? 0 : count_);
        if (cell_) {
            // Slots past g were never written: the cell's spare room.
            cell_->payload<cell_array>().data().reshape(1, static_cast<long>(g));
            return std::move(cell_);
        }
        auto row = make_cell_row(static_cast<long>(g));
        auto* slots = row->payload<cell_array>().data().data();
        for (std::size_t k = 0; k < g; ++k) slots[k].swap(first_[k]);
        return row;
    }

private:
    static constexpr std::size_t first_most = 64;

    // Room for as many rows as the text holds at the density of the first ones (at most one
    // for every 8 bytes of text), or twice the rows so far; doubled when that is short; at
    // least least.
    void grow(std::size_t least = 0) {
        if (!cell_) {
            cell_ = std::make_shared<za_obj>(ZA_CELL, new cell_array());
            auto& slots = cell_->payload<cell_array>().data();
            std::size_t want = 2 * first_most;
            if (reached_ > 0)
                want = std::max(want, std::min(count_ * text_.size() / reached_ + first_most, text_.size() / 8));
            slots.reserve(static_cast<long>(std::max(want, least)));
            std::move(first_, first_ + count_, slots.data());
        } else {
            // The block carries the handles within the dims.
            auto& slots = cell_->payload<cell_array>().data();
            slots.reshape(1, static_cast<long>(count_));
            slots.reserve(static_cast<long>(std::max(2 * room_, least)));
        }
        auto& slots = cell_->payload<cell_array>().data();
        at_ = slots.data();
        room_ = static_cast<std::size_t>(slots.capacity());
    }

    const std::string& text_;
    bool string_mode_;
    std::shared_ptr<za_obj> first_[first_most];
    std::shared_ptr<za_obj> cell_;
    std::shared_ptr<za_obj>* at_ = first_;
    // Rows so far, the room for them, the rows up to the last one with tokens, and where in the
    // text that one's last token ends.
    std::size_t count_ = 0, room_ = first_most, kept_ = 0, reached_ = 0;
};

// The rows of a text's matches, made as they are found; past the first many, threads apart
// make the rest while the calling thread goes on with the scan, recording each match's token
// ranges (offsets of type Offset) in blocks of a fixed number of matches, a block handed over
// when full, the last when the scan ends. Each making thread takes the next block not yet
// taken and makes its rows, in order, into the block's own range of the result's slots: the
// memory pool lays out the values of one thread in the order made, so a block's rows lie
// together, the order their release walks fastest (rows interleaved row by row took twice as
// long to free). The slots grow on the calling thread only, once every block handed over is
// made.
template <class Offset> class token_pipe {
public:
    // An exception of any thread is rethrown once all are done: a making thread's first, that
    // of the earliest block (the row it failed on comes before any match the scan had yet to
    // find), then the scan's.
    static std::shared_ptr<za_obj> rows(const regexp_matcher& matcher, const std::string& text, bool string_mode) {
        token_pipe pipe(text, string_mode);
        std::exception_ptr scan_failure;
        try {
            matcher.each_match(text, &token_pipe::add, &pipe);
        } catch (const stopped&) {
        } catch (...) {
            scan_failure = std::current_exception();
            pipe.failed_ = true;
        }
        pipe.finish();
        const maker* first = nullptr;
        for (unsigned m = 0; m < pipe.maker_count_; ++m) {
            const maker& w = pipe.makers_[m];
            if (w.failure && (!first || w.failed_on < first->failed_on)) first = &w;
        }
        if (first) std::rethrow_exception(first->failure);
        if (scan_failure) std::rethrow_exception(scan_failure);
        if (pipe.maker_count_) pipe.settle();
        return pipe.found_.result();
    }

    ~token_pipe() {
        finish();
        // Iteratively: the chain may be long.
        for (auto b = std::move(first_); b;) b = std::move(b->next);
    }

private:
    // Rows made on the calling thread before the others start (a few milliseconds of work,
    // against some tens of microseconds to start and join a thread).
    static constexpr std::size_t made_here = 4096;
    static constexpr std::uint32_t block_matches = 1024;
    // Making a row costs nearly twice the scan for it: two threads barely keep up with the scan,
    // three do (measured: four gained nothing more).
    static constexpr unsigned most_makers = 3;
    struct block {
        explicit block(std::size_t first) : first_row(first) {}
        // The rows from first_row on; counts and ranges are let go once the rows are made.
        std::size_t first_row;
        std::unique_ptr<std::uint32_t[]> counts{new std::uint32_t[block_matches]};
        std::uint32_t filled = 0;
        // The token ranges of the matches so far (used of room).
        std::unique_ptr<std::array<Offset, 2>[]> ranges;
        std::size_t used = 0, room = 0;
        // Set by the thread that makes the block: its rows up to the last with tokens.
        std::uint32_t kept = 0;
        // Set before the block is handed over; the last has none.
        std::unique_ptr<block> next;
    };
    struct maker {
        std::thread thread;
        std::exception_ptr failure;
        // The block it was making when it failed.
        std::uint32_t failed_on = 0;
    };
    // Thrown through the scan once a making thread has stopped.
    struct stopped {};

    token_pipe(const std::string& text, bool string_mode) : text_(text), string_mode_(string_mode), found_(text, string_mode) {}

    // Once the others have started, a match goes into the block being filled while it has room.
    static void add(void* context, std::span<const std::array<long, 2>> tokens) {
        auto& pipe = *static_cast<token_pipe*>(context);
        block* const b = pipe.tail_;
        const std::size_t n = tokens.size();
        if (b && b->filled < block_matches && n <= b->room - b->used) [[likely]] {
            b->counts[b->filled++] = static_cast<std::uint32_t>(n);
            std::array<Offset, 2>* at = b->ranges.get() + b->used;
            for (const auto& [s, e] : tokens) *at++ = {static_cast<Offset>(s), static_cast<Offset>(e)};
            b->used += n;
            return;
        }
        pipe.add_apart(tokens);
    }

    [[gnu::noinline]] void add_apart(std::span<const std::array<long, 2>> tokens) {
        if (!tail_) {
            found_.add(tokens);
            if (++made_ == made_here) start();
            return;
        }
        block* b = tail_;
        if (b->filled == block_matches) {
            if (stop_.load(std::memory_order_acquire) || !room_for(*b)) throw stopped{};
            auto fresh = std::make_unique<block>(b->first_row + block_matches);
            take_room(*fresh, b->used);
            tail_ = fresh.get();
            b->next = std::move(fresh);
            hand_over(false);
            b = tail_;
        }
        if (tokens.size() > b->room - b->used) take_room(*b, std::max(2 * b->room, b->used + tokens.size()));
        b->counts[b->filled++] = static_cast<std::uint32_t>(tokens.size());
        std::array<Offset, 2>* at = b->ranges.get() + b->used;
        for (const auto& [s, e] : tokens) *at++ = {static_cast<Offset>(s), static_cast<Offset>(e)};
        b->used += tokens.size();
    }

    // Room in b for room token ranges (at least a few), those so far kept.
    static void take_room(block& b, std::size_t room) {
        room = std::max<std::size_t>(room, 2 * block_matches);
        std::unique_ptr<std::array<Offset, 2>[]> ranges(new std::array<Offset, 2>[room]);
        std::copy(b.ranges.get(), b.ranges.get() + b.used, ranges.get());
        b.ranges = std::move(ranges);
        b.room = room;
    }

    // Without threads, or with one processor given to the process's threads, the rows go on
    // being made here.
    void start() {
        const int threads = omp_get_max_threads();
        if (threads < 2) return;
        const unsigned want = std::min(most_makers, static_cast<unsigned>(threads - 1));
        first_ = std::make_unique<block>(found_.count());
        take_room(*first_, 0);
        slots_ = found_.slots();
        for (unsigned m = 0; m < want; ++m) {
            try {
                maker& w = makers_[m];
                w.thread = std::thread([this, &w] {
                    try {
                        make_rows(w);
                    } catch (...) {
                        w.failure = std::current_exception();
                        stop_.store(true, std::memory_order_release);
                    }
                });
                ++maker_count_;
            } catch (const std::system_error&) {
                break;
            }
        }
        if (maker_count_) tail_ = first_.get();
    }

    // Room in the slots for b's rows, grown once every block handed over is made; false when a
    // making thread has stopped meanwhile.
    bool room_for(const block& b) {
        const std::size_t end = b.first_row + b.filled;
        if (end <= found_.room()) return true;
        for (;;) {
            if (stop_.load(std::memory_order_acquire)) return false;
            if (done_.load(std::memory_order_acquire) == handed_) break;
            std::this_thread::yield();
        }
        found_.make_room(b.first_row, end);
        slots_ = found_.slots();
        return true;
    }

    // The blocks handed over count up in state_ by 2; its lowest bit says the last is.
    void hand_over(bool last) {
        ++handed_;
        state_.store(handed_ << 1 | (last ? 1u : 0u), std::memory_order_release);
        state_.notify_all();
    }

    void finish() {
        if (!maker_count_ || finished_) return;
        finished_ = true;
        // Past a failure nothing more is made.
        if (!failed_ && (stop_.load(std::memory_order_acquire) || !room_for(*tail_))) failed_ = true;
        hand_over(true);
        for (unsigned m = 0; m < maker_count_; ++m) makers_[m].thread.join();
    }

    // The rows of each block taken in turn, until the last is handed over; none past a failed scan
    // or another thread's failure.
    void make_rows(maker& w) {
        block* at = first_.get();
        std::uint32_t at_index = 0;
        for (;;) {
            const std::uint32_t mine = taken_.fetch_add(1, std::memory_order_relaxed);
            std::uint32_t state = state_.load(std::memory_order_acquire);
            for (int spins = 0; (state >> 1) <= mine && !(state & 1) && spins < 256; ++spins) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
                state = state_.load(std::memory_order_acquire);
            }
            while ((state >> 1) <= mine && !(state & 1)) {
                state_.wait(state, std::memory_order_acquire);
                state = state_.load(std::memory_order_acquire);
            }
            if ((state >> 1) <= mine || ((state & 1) && failed_) || stop_.load(std::memory_order_acquire)) return;
            // Each handed block's successor was set before it was handed over.
            for (; at_index < mine; ++at_index) at = at->next.get();
            w.failed_on = mine;
            make_block(*at, slots_ + at->first_row);
            done_.fetch_add(1, std::memory_order_release);
        }
    }

    // b's rows into slots; a row without tokens stays null unless a later one of the block has
    // some.
    void make_block(block& b, std::shared_ptr<za_obj>* slots) {
        const auto token_text = token_text_in(text_);
        std::size_t at = 0;
        std::uint32_t kept = 0;
        for (std::uint32_t k = 0; k < b.filled; ++k) {
            const std::uint32_t n = b.counts[k];
            if (n == 0) continue;
            for (; kept < k; ++kept) slots[kept] = empty_row(string_mode_);
            slots[k] = text_list(std::span<const std::array<Offset, 2>>(b.ranges.get() + at, n), string_mode_,
                                 token_text);
            kept = k + 1;
            at += n;
        }
        b.kept = kept;
        b.counts.reset();
        b.ranges.reset();
    }

    // After every block is made: the rows without tokens left null before a later one with
    // some become empty rows, and the rows so far are the result's.
    void settle() {
        std::size_t kept = found_.kept();
        for (const block* b = first_.get(); b; b = b->next.get())
            if (b->kept) kept = b->first_row + b->kept;
        // The rows made here come before the first block's.
        if (kept > first_->first_row) {
            found_.fill_empty(found_.kept(), first_->first_row);
            for (const block* b = first_.get(); b && b->first_row < kept; b = b->next.get())
                found_.fill_empty(b->first_row + b->kept, std::min<std::size_t>(b->first_row + b->filled, kept));
        }
        found_.take_made(tail_->first_row + tail_->filled, kept);
    }

    const std::string& text_;
    bool string_mode_;
    token_rows found_;
    std::size_t made_ = 0;
    // The blocks in order, the one being filled, and the slots their rows go into.
    std::unique_ptr<block> first_;
    block* tail_ = nullptr;
    std::shared_ptr<za_obj>* slots_ = nullptr;
    maker makers_[most_makers];
    unsigned maker_count_ = 0;
    bool finished_ = false;
    // Blocks handed over (the calling thread's), taken and made.
    std::uint32_t handed_ = 0;
    std::atomic<std::uint32_t> taken_{0}, done_{0};
    std::atomic<std::uint32_t> state_{0};
    std::atomic<bool> stop_{false};
    bool failed_ = false;
};

// token_texts of the matches of text, each match's row made as it is found.
std::shared_ptr<za_obj> tokens_as_found(const regexp_matcher& matcher, const std::string& text, bool string_mode) {
    if (text.size() <= std::numeric_limits<std::uint32_t>::max())
        return token_pipe<std::uint32_t>::rows(matcher, text, string_mode);
    return token_pipe<std::size_t>::rows(matcher, text, string_mode);
}

std::shared_ptr<za_obj> named_tokens(const matchData& r, bool string_mode) {
    std::size_t longest = 0;
    for (const auto& entry : r.names) longest = std::max(longest, entry.second.size());
    if (r.names.empty()) return std::make_shared<za_obj>(ZA_STRUCT, new structure(0, 0));
    auto* s = new structure(1, static_cast<long>(longest));
    auto value = std::make_shared<za_obj>(ZA_STRUCT, s);
    for (const auto& [name, values] : r.names) {
        if (name.empty()) continue;
        auto* field = s->create_field_table(name);
        for (std::size_t i = 0; i < longest; ++i) {
            const std::string text = i < values.size() ? values[i] : std::string();
            (*field)(static_cast<long>(i)) =
                string_mode ? std::make_shared<za_obj>(text) : char_row(text);
        }
    }
    return value;
}

std::shared_ptr<za_obj> split_pieces(const matchData& r, const std::string& text, bool string_mode) {
    if (r.matches.empty()) {
        if (string_mode) return std::make_shared<za_obj>(text.c_str());
        auto* c = new cell_array(1, 1);
        auto value = std::make_shared<za_obj>(ZA_CELL, c);
        c->data()(0) = char_row(text);
        return value;
    }
    std::vector<std::string> pieces;
    pieces.reserve(r.matches.size() + 1);
    long from = 0;
    for (const auto& m : r.matches) {
        pieces.push_back(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(std::max(0L, m[0] - from))));
        from = std::max(from, m[1]);
    }
    pieces.push_back(text.substr(std::min(static_cast<std::size_t>(from), text.size())));
    return text_list(pieces, string_mode, itself);
}

const char* const output_names[selector_count] = {"start", "end", "tokenextents", "match", "tokens", "names", "split"};

std::shared_ptr<za_obj> output_value(std::size_t which, const matchData& r, const std::string& text, bool string_mode) {
    switch (which) {
    case 0:
    case 1:
        return positions(r, static_cast<int>(which));
    case 2:
        return token_extents(r);
    case 3:
        if (r.matches.empty()) return empty_text_list(string_mode);
        return text_list(r.matches, string_mode, [&text](const std::array<long, 2>& m) {
            const auto& [s, e] = m;
            return std::string_view(text).substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s));
        });
    case 4:
        return token_texts(r, text, string_mode);
    case 5:
        return named_tokens(r, string_mode);
    default:
        return split_pieces(r, text, string_mode);
    }
}

// Every selected output empty, as after a failed match.
std::shared_ptr<za_obj> empty_output(std::size_t which, bool string_mode) {
    switch (which) {
    case 0:
    case 1:
        return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
    case 2:
        return std::make_shared<za_obj>(ZA_CELL, new cell_array(0, 0));
    case 5:
        return std::make_shared<za_obj>(ZA_STRUCT, new structure(0, 0));
    default:
        return empty_text_list(string_mode);
    }
}

unsigned compile_flags(std::map<std::string, bool>& flags) {
    unsigned f = PCRE2_DUPNAMES;
    if (!flags["matchcase"]) f |= PCRE2_CASELESS;
    if (flags["dotall"]) f |= PCRE2_DOTALL;
    if (!flags["stringanchors"]) f |= PCRE2_MULTILINE;
    if (!flags["literalspacing"]) f |= PCRE2_EXTENDED;
    return f;
}

void regexp_match_texts(regexp_outputs& out, regexp_request& req, const std::vector<long>& shape) {
    const unsigned base = compile_flags(req.flags);
    for (std::string& p : req.patterns) p = regexp_translate_pattern(p);
    const std::size_t n =
        req.texts.empty() || req.patterns.empty() ? 0 : std::max(req.texts.size(), req.patterns.size());
    std::vector<matchData> results;
    results.reserve(n);
    // Texts, tokens and names only when an output shows them.
    const auto selected = [&](const char* name) { return req.selection.count(name) != 0; };
    // Matched texts are read from the text by their extents.
    const unsigned parts = (selected("tokens") || selected("tokenextents") ? regexp_record_tokens : 0) |
                           (selected("names") ? regexp_record_names : 0);
    // One text whose one output is its tokens: nothing else about the matches is kept.
    const bool tokens_only = n == 1 && !req.cell_output && req.selection.size() == 1 && selected("tokens");
    unsigned f = base;
    // One pattern over many texts is made ready once for each set of flags the texts need (the
    // ones with and without UTF-8 alternate at most between two).
    std::unique_ptr<regexp_matcher> matchers[2];
    for (std::size_t k = 0; k < n; ++k) {
        const std::string& text = req.texts[req.texts.size() > 1 ? k : 0];
        const std::string& pattern = req.patterns[req.patterns.size() > 1 ? k : 0];
        if (req.texts.size() > 1 || k == 0) regexp_update_utf_flags(text, f);
        auto& matcher = matchers[(f & PCRE2_UTF) ? 1 : 0];
        if (!matcher || req.patterns.size() > 1 || matcher->flags() != f)
            matcher = std::make_unique<regexp_matcher>(pattern, f, req.flags, parts);
        if (tokens_only) {
            out[static_cast<std::size_t>(req.selection.begin()->second)] =
                tokens_as_found(*matcher, text, req.string_output);
            return;
        }
        results.emplace_back();
        matcher->match(text, results.back());
    }
    for (std::size_t which = 0; which < selector_count; ++which) {
        const auto it = req.selection.find(output_names[which]);
        if (it == req.selection.end()) continue;
        auto& slot = out[static_cast<std::size_t>(it->second)];
        if (req.cell_output || n != 1) {
            long cells = 1;
            for (long d : shape) cells *= std::max(d, 0L);
            // Slots past the results stay null and become empty doubles.
            std::vector<std::shared_ptr<za_obj>> values(static_cast<std::size_t>(cells));
            const std::size_t count = std::min(n, values.size());
            for (std::size_t k = 0; k < count; ++k)
                values[k] = output_value(which, results[k], req.texts[req.texts.size() > 1 ? k : 0], req.string_output);
            slot = std::make_shared<za_obj>(ZA_CELL, new cell_array(shape, std::move(values)));
        } else {
            slot = output_value(which, results[0], req.texts[0], req.string_output);
        }
    }
}

void regexp_impl(regexp_inputs& in, regexp_outputs& out, bool ignore_case, const char* builtin) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 17) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 7) msg::core_arg_error("输出参数过多。");
    regexp_request req;
    parse_regexp_args(in, req, out.size(), ignore_case, builtin);
    if (req.texts.empty()) {
        const std::vector<long> dims = getDimVec(in[0]);
        for (auto& slot : out) slot = std::make_shared<za_obj>(ZA_CELL, new cell_array(dims));
        return;
    }
    std::vector<long> shape{1, 1};
    if (req.texts.size() >= 2)
        shape = getDimVec(req.texts.size() > req.patterns.size() ? in[0] : in[1]);
    else if (req.patterns.size() >= 2)
        shape = getDimVec(in[1]);
    try {
        regexp_match_texts(out, req, shape);
    } catch (const std::exception& e) {
        if (!req.flags["nowarnings"]) write_io_flush(ZELV_IO_WARNING, internal::error_text(e) + "\n");
        for (const auto& [name, position] : req.selection) {
            const std::size_t which =
                static_cast<std::size_t>(std::find(output_names, output_names + selector_count, name) - output_names);
            out[static_cast<std::size_t>(position)] = empty_output(which, req.string_output);
        }
    }
}

}  // namespace

void builtin_regexp(regexp_inputs& in, regexp_outputs& out) { regexp_impl(in, out, false, "regexp"); }

void builtin_regexpi(regexp_inputs& in, regexp_outputs& out) { regexp_impl(in, out, true, "regexpi"); }

}  // namespace zelv::internal

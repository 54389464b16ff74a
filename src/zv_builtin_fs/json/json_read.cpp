// jsondecode's reader. One pass over the bytes builds a flat list of nodes (strings without
// escapes left in the text, containers as runs of their children), then json_value_builder makes
// the values from it.
#include <locale.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <new>

#include <zelvara/zv_core/block_memory.hpp>

#include "json_build.hpp"
#include "json_value.hpp"

namespace zelv::fs {

namespace {

enum node_kind : std::uint8_t { n_null, n_false, n_true, n_number, n_string, n_array, n_object };

struct node {
    node_kind kind;
    // A string's bytes lie in the reader's own buffer rather than in the text.
    bool own_bytes;
    // String bytes, array elements or object members (an object's run alternates name, value).
    std::uint32_t count;
    union {
        double number;
        // A string's first byte; a container's first child in the node list.
        std::size_t at;
    };
};
static_assert(sizeof(node) == 16);

// A growing list of nodes in blocks of the array allocator: large lists sit on huge pages, so
// that filling them is not a page fault per few hundred nodes.
class node_list {
public:
    node_list() = default;
    node_list(const node_list&) = delete;
    node_list& operator=(const node_list&) = delete;
    ~node_list() { internal::release_block(data_, capacity_ * sizeof(node)); }

    std::size_t size() const { return size_; }
    node* data() { return data_; }
    const node* data() const { return data_; }
    node& back() { return data_[size_ - 1]; }
    const node& front() const { return data_[0]; }
    // False, the list unchanged, when the memory cannot be had.
    bool reserve(std::size_t n) {
        if (n <= capacity_) return true;
        auto* grown = static_cast<node*>(internal::allocate_block(n * sizeof(node), false));
        if (!grown) return false;
        if (size_ > 0) std::memcpy(grown, data_, size_ * sizeof(node));
        internal::release_block(data_, capacity_ * sizeof(node));
        data_ = grown;
        capacity_ = n;
        return true;
    }
    void push_back(const node& n) {
        if (size_ == capacity_) grow(std::max<std::size_t>(1024, 2 * capacity_));
        data_[size_++] = n;
    }
    void append(const node* first, std::size_t n) {
        if (size_ + n > capacity_) grow(std::max(size_ + n, 2 * capacity_));
        if (n > 0) std::memcpy(data_ + size_, first, n * sizeof(node));
        size_ += n;
    }
    void resize_down(std::size_t n) { size_ = n; }

private:
    void grow(std::size_t n) {
        if (!reserve(n)) throw std::bad_alloc();
    }

    node* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

enum byte_class : std::uint8_t { b_plain, b_quote, b_backslash, b_control, b_multibyte };

constexpr auto byte_classes = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[c] = b_control;
    t['"'] = b_quote;
    t['\\'] = b_backslash;
    for (int c = 0x80; c < 0x100; ++c) t[c] = b_multibyte;
    return t;
}();

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the well-formed UTF-8 sequence at p (at most end), 0 when it is not one.
std::size_t utf8_length(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    const auto cont = [&](std::size_t k, unsigned char lo, unsigned char hi) {
        return p + k < end && p[k] >= lo && p[k] <= hi;
    };
    if (c >= 0xC2 && c <= 0xDF) return cont(1, 0x80, 0xBF) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// A decimal number beyond the range of double: what strtod gives (an infinity or a zero, with
// the sign), read in the C locale whatever the process's is.
double out_of_range_number(const char* first, const char* last) {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string digits(first, last);
    return strtod_l(digits.c_str(), nullptr, c_locale);
}

class json_reader {
public:
    explicit json_reader(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    bool read() {
        // About one node for every eight bytes of a typical document; without that much memory
        // the list grows as it fills.
        (void)nodes_.reserve(static_cast<std::size_t>(end_ - begin_) / 8 + 1024);
        // A byte-order mark may open the text.
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        skip_space();
        for (;;) {
            if (!value()) return false;
            // Close every container that ends here, then go on after the separator.
            for (;;) {
                skip_space();
                if (open_.empty()) return p_ == end_;
                if (p_ == end_) return false;
                const bool object = open_.back().object;
                if (*p_ == ',') {
                    ++p_;
                    skip_space();
                    if (object && !member_name()) return false;
                    break;
                }
                if (*p_ != (object ? '}' : ']')) return false;
                ++p_;
                close();
            }
        }
    }

    const node& root() const { return stack_.front(); }
    const node* children(const node& n) const { return nodes_.data() + n.at; }
    std::string_view bytes(const node& n) const {
        return {(n.own_bytes ? own_.data() : begin_) + n.at, n.count};
    }

private:
    struct open_container {
        std::size_t first;  // its first child on the stack
        bool object;
    };

    void skip_space() {
        while (p_ != end_ && is_space(*p_)) ++p_;
    }

    bool word(const char* w, std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, w, n) != 0) return false;
        // Only a separator or white space may follow a literal.
        const char* after = p_ + n;
        if (after != end_ && !is_space(*after) && *after != ',' && *after != ']' && *after != '}') return false;
        p_ = after;
        return true;
    }

    void push(node_kind kind) { stack_.push_back(node{kind, false, 0, {0.0}}); }
    void push_number(double v) {
        node n{n_number, false, 0, {0.0}};
        n.number = v;
        stack_.push_back(n);
    }

    // NaN and the infinities in their spellings; like null they may start a value anywhere but
    // at the text's first byte and may not end at its last (the special-literal pass leaves them
    // alone there, so the text is refused).
    bool special(const char* w, std::size_t n, double v) {
        const char* start = p_;
        if (!word(w, n)) return false;
        if (start == begin_ || p_ == end_) return false;
        push_number(v);
        return true;
    }

    bool value() {
        if (p_ == end_) return false;
        constexpr double inf = std::numeric_limits<double>::infinity();
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        switch (*p_) {
            case '{':
            case '[': {
                if (open_.size() >= json_max_depth) return false;
                const bool object = *p_++ == '{';
                open_.push_back({stack_.size(), object});
                skip_space();
                if (p_ != end_ && *p_ == (object ? '}' : ']')) {
                    ++p_;
                    close();
                    return true;
                }
                if (object) return member_name() && value();
                return value();
            }
            case '"': return string();
            case 't': return word("true", 4) ? (push(n_true), true) : false;
            case 'f': return word("false", 5) ? (push(n_false), true) : false;
            case 'n':
                if (word("null", 4)) return push(n_null), true;
                return special("nan", 3, nan);
            case 'N': return special("NaN", 3, nan);
            case 'I': return special("Infinity", 8, inf) || special("Inf", 3, inf);
            case 'i': return special("inf", 3, inf);
            case '-':
                if (p_ + 1 != end_ && (p_[1] == 'I' || p_[1] == 'i'))
                    return special("-Infinity", 9, -inf) || special("-Inf", 4, -inf) || special("-inf", 4, -inf);
                return number();
            default: return is_digit(*p_) && number();
        }
    }

    // A member's name and its colon; the value follows.
    bool member_name() {
        if (p_ == end_ || *p_ != '"' || !string()) return false;
        skip_space();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        skip_space();
        return true;
    }

    bool number() {
        const char* first = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_ || !is_digit(*p_)) return false;
        if (*p_ == '0')
            ++p_;
        else
            while (p_ != end_ && is_digit(*p_)) ++p_;
        bool integer = true;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (p_ == end_ || !is_digit(*p_)) return false;
            while (p_ != end_ && is_digit(*p_)) ++p_;
            integer = false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !is_digit(*p_)) return false;
            while (p_ != end_ && is_digit(*p_)) ++p_;
            integer = false;
        }
        double v = 0;
        const bool negative = *first == '-';
        const char* digits = first + (negative ? 1 : 0);
        if (integer && p_ - digits <= 15) {
            // Exact in a double; an integer is read as a 64-bit integer first, so -0 is 0.
            std::int64_t k = 0;
            for (const char* d = digits; d != p_; ++d) k = 10 * k + (*d - '0');
            v = static_cast<double>(negative ? -k : k);
        } else {
            const auto r = std::from_chars(first, p_, v);
            if (r.ec == std::errc::result_out_of_range)
                v = out_of_range_number(first, p_);
            else if (r.ec != std::errc() || r.ptr != p_)
                return false;
            if (integer && v == 0) v = 0.0;
            // A number beyond the range of double is an overflow error, not an infinity.
            if (!std::isfinite(v)) return false;
        }
        push_number(v);
        return true;
    }

    bool string() {
        const char* first = ++p_;
        const auto* u = reinterpret_cast<const unsigned char*>(p_);
        const auto* uend = reinterpret_cast<const unsigned char*>(end_);
        for (;;) {
            if (u == uend) return false;
            switch (byte_classes[*u]) {
                case b_plain: ++u; continue;
                case b_multibyte: {
                    const std::size_t n = utf8_length(u, uend);
                    if (n == 0) return false;
                    u += n;
                    continue;
                }
                case b_quote: {
                    p_ = reinterpret_cast<const char*>(u);
                    const std::size_t len = static_cast<std::size_t>(p_ - first);
                    ++p_;
                    node n{n_string, false, static_cast<std::uint32_t>(len), {0.0}};
                    n.at = static_cast<std::size_t>(first - begin_);
                    stack_.push_back(n);
                    return true;
                }
                case b_backslash: p_ = reinterpret_cast<const char*>(u); return escaped_string(first);
                default: return false;
            }
        }
    }

    // The rest of a string from its first backslash on, into the reader's own buffer.
    bool escaped_string(const char* first) {
        const std::size_t at = own_.size();
        own_.append(first, p_);
        for (;;) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const std::size_t n =
                    utf8_length(reinterpret_cast<const unsigned char*>(p_), reinterpret_cast<const unsigned char*>(end_));
                if (n == 0) return false;
                own_.append(p_, n);
                p_ += n;
                continue;
            }
            if (c != '\\') {
                own_.push_back(static_cast<char>(c));
                ++p_;
                continue;
            }
            if (++p_ == end_) return false;
            switch (*p_++) {
                case '"': own_.push_back('"'); break;
                case '\\': own_.push_back('\\'); break;
                case '/': own_.push_back('/'); break;
                case 'b': own_.push_back('\b'); break;
                case 'f': own_.push_back('\f'); break;
                case 'n': own_.push_back('\n'); break;
                case 'r': own_.push_back('\r'); break;
                case 't': own_.push_back('\t'); break;
                case 'u': {
                    long cp = hex4();
                    if (cp < 0) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // A high surrogate takes the low one that must follow.
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        const long low = hex4();
                        if (low < 0xDC00 || low > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return false;
                    }
                    append_utf8(own_, static_cast<std::uint32_t>(cp));
                    break;
                }
                default: return false;
            }
        }
        ++p_;
        node n{n_string, true, static_cast<std::uint32_t>(own_.size() - at), {0.0}};
        n.at = at;
        stack_.push_back(n);
        return true;
    }

    long hex4() {
        if (end_ - p_ < 4) return -1;
        long v = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = hex_value(p_[k]);
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        p_ += 4;
        return v;
    }

    // The innermost open container ends: its children move to the node list as one run.
    void close() {
        const open_container c = open_.back();
        open_.pop_back();
        const std::size_t n = stack_.size() - c.first;
        node made{c.object ? n_object : n_array, false, static_cast<std::uint32_t>(c.object ? n / 2 : n), {0.0}};
        made.at = nodes_.size();
        nodes_.append(stack_.data() + c.first, n);
        stack_.resize_down(c.first);
        if (c.object) name_members(made);
        stack_.push_back(made);
    }

    // Member names as the key-preserving parse leaves them: renamed when two give one field name
    // or one is empty.
    void name_members(const node& object) {
        node* members = nodes_.data() + object.at;
        // Records of one kind repeat the names of the last object found plain.
        if (object.count == plain_names_.size()) {
            std::uint32_t i = 0;
            while (i < object.count && bytes(members[2 * i]) == plain_names_[i]) ++i;
            if (i == object.count) return;
        }
        names_.clear();
        for (std::uint32_t i = 0; i < object.count; ++i) names_.push_back(bytes(members[2 * i]));
        if (json_names_plain(names_, true)) {
            plain_names_.assign(names_.begin(), names_.end());
            return;
        }
        const std::vector<std::string> renamed = json_renamed_members(names_);
        for (std::uint32_t i = 0; i < object.count; ++i) {
            node& name = members[2 * i];
            name.own_bytes = true;
            name.at = own_.size();
            name.count = static_cast<std::uint32_t>(renamed[i].size());
            own_ += renamed[i];
        }
    }

    const char* const begin_;
    const char* p_;
    const char* const end_;
    node_list stack_;
    node_list nodes_;
    std::vector<open_container> open_;
    std::string own_;
    std::vector<std::string_view> names_;
    std::vector<std::string> plain_names_;
};

// The reader's nodes as json_value_builder reads them.
class node_doc {
public:
    using item = node;
    explicit node_doc(const json_reader& reader) : r_(reader) {}

    json_item kind(const node& n) const {
        static constexpr json_item kinds[] = {json_item::null,   json_item::no,    json_item::yes,   json_item::number,
                                              json_item::string, json_item::array, json_item::object};
        return kinds[n.kind];
    }
    std::size_t count(const node& n) const { return n.count; }
    const node& element(const node& array, std::size_t i) const { return r_.children(array)[i]; }
    std::string_view key(const node& object, std::size_t i) const { return r_.bytes(r_.children(object)[2 * i]); }
    const node& member(const node& object, std::size_t i) const { return r_.children(object)[2 * i + 1]; }
    double number(const node& n) const { return n.number; }
    std::string_view text(const node& n) const { return r_.bytes(n); }

private:
    const json_reader& r_;
};

}  // namespace

bool read_json_value(std::string_view text, std::shared_ptr<za_obj>& output) {
    // Counts and lengths are held in 32 bits.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) return false;
    json_reader reader(text);
    if (!reader.read()) return false;
    const node& root = reader.root();
    // A null of its own is the empty string, not the [] it gives inside a container.
    const node_doc doc(reader);
    output = root.kind == n_null ? std::make_shared<za_obj>("") : json_value_builder<node_doc>(doc).value(root);
    return true;
}

}  // namespace zelv::fs

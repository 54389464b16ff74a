// The key-preserving parse: an event handler that keeps members in text order, gives members
// whose names make one field name distinct names before anything else sees them, and bounds the
// nesting depth.
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "../fs_message.hpp"
#include "json_value.hpp"

namespace zelv::fs {

namespace {

using object_storage = ordered_json::object_t::Container;

// One open container. own_key is the name it will have in its parent object, kept here because
// names read inside it overwrite the parser's pending key. Only one of members and elements fills,
// as is_object says.
struct frame {
    bool is_object;
    std::string own_key;
    std::vector<std::pair<std::string, ordered_json>> members;
    std::vector<ordered_json> elements;
};

bool ascii_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The key is its own field name: a letter (or a character of several bytes) first, then letters,
// digits, underscores and characters of several bytes.
bool is_field_name(std::string_view key) {
    // An empty key skips the loop and is refused by the last return. "a1" passes, while "1a" and
    // "_a" fail at i = 0.
    for (std::size_t i = 0; i < key.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        const bool kept = c >= 0x80 || ascii_letter(c) || (i > 0 && ((c >= '0' && c <= '9') || c == '_'));
        if (!kept) return false;
    }
    return !key.empty();
}

class JsonKeyParser : public nlohmann::json_sax<ordered_json> {
public:
    JsonKeyParser(JsonDecodeState& state, const json_parse_options& options) : state_(state), options_(options) {}

    bool null() override {
        ordered_json v;
        // Each null event uses up one recorded kind, so the kinds must stand in the order of the
        // nulls in the text. Once they run out, a null stays a plain null.
        if (state_.cursor < state_.literal_kinds.size()) {
            switch (state_.literal_kinds[state_.cursor++]) {
                case json_nan: v = std::numeric_limits<double>::quiet_NaN(); break;
                case json_pos_inf: v = std::numeric_limits<double>::infinity(); break;
                case json_neg_inf: v = -std::numeric_limits<double>::infinity(); break;
                case json_null: break;
            }
        }
        return add_scalar(std::move(v));
    }
    bool boolean(bool val) override { return add_scalar(val); }
    bool number_integer(number_integer_t val) override { return add_scalar(val); }
    bool number_unsigned(number_unsigned_t val) override { return add_scalar(val); }
    bool number_float(number_float_t val, const string_t&) override { return add_scalar(val); }
    bool string(string_t& val) override { return add_scalar(std::move(val)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(true); }
    // The name waits here until its value arrives: add_scalar moves it into the member, or open
    // moves it into the new frame.
    bool key(string_t& val) override {
        pending_key_ = std::move(val);
        return true;
    }
    bool end_object() override {
        if (depth_ == 0) return false;
        // The depth drops first, so that attach finds the parent at frames_[depth_ - 1]. The
        // closed frame stays in the deque, which keeps f and its own_key valid through that call.
        frame& f = frames_[--depth_];
        ordered_json o = build_object(f);
        f.members.clear();
        return attach(std::move(o), f.own_key);
    }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override {
        if (depth_ == 0) return false;
        frame& f = frames_[--depth_];
        // Moved into a vector of its own size; the frame keeps its room for the next array.
        ordered_json a(ordered_json::value_t::array);
        auto& elements = a.get_ref<ordered_json::array_t&>();
        elements.reserve(f.elements.size());
        for (ordered_json& e : f.elements) elements.push_back(std::move(e));
        f.elements.clear();
        return attach(std::move(a), f.own_key);
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        // The first message stays; a later one does not replace it.
        if (error_.empty()) error_ = ex.what();
        return false;
    }

    ordered_json document;
    const std::string& error() const { return error_; }
    bool too_deep() const { return too_deep_; }

private:
    // The frames of the open containers are frames_[0, depth_); closed ones stay for reuse, so
    // that their vectors keep the room they grew to.
    bool open(bool is_object) {
        // With a limit of 256, the 257th nested container is refused before a frame is made for
        // it.
        if (depth_ >= json_max_depth) {
            too_deep_ = true;
            error_ = json_nesting_message();
            return false;
        }
        if (depth_ == frames_.size()) frames_.emplace_back();
        frame& f = frames_[depth_++];
        f.is_object = is_object;
        f.own_key = std::move(pending_key_);
        // A moved-from string has an unspecified value, so it is emptied explicitly.
        pending_key_.clear();
        return true;
    }

    bool add_scalar(ordered_json v) {
        // With no container open, the scalar is the whole document.
        if (depth_ == 0) {
            document = std::move(v);
            return true;
        }
        frame& f = frames_[depth_ - 1];
        if (f.is_object)
            f.members.emplace_back(std::move(pending_key_), std::move(v));
        else
            f.elements.push_back(std::move(v));
        return true;
    }

    bool attach(ordered_json v, std::string& own_key) {
        if (depth_ == 0) {
            document = std::move(v);
            return true;
        }
        frame& f = frames_[depth_ - 1];
        if (f.is_object)
            f.members.emplace_back(std::move(own_key), std::move(v));
        else
            f.elements.push_back(std::move(v));
        return true;
    }

    ordered_json build_object(frame& f) {
        ordered_json o(ordered_json::value_t::object);
        // Appending to the underlying vector skips the linear key search that ordered_map makes on
        // each insertion. Nothing here then catches a repeated name, so the branches below must
        // settle names first.
        auto& store = static_cast<object_storage&>(o.get_ref<ordered_json::object_t&>());
        store.reserve(f.members.size());
        // These views point into f.members, so they hold only until the names there are moved or
        // cleared.
        std::vector<std::string_view> names;
        names.reserve(f.members.size());
        for (const auto& member : f.members) names.push_back(member.first);
        // An empty name also fails this check. Under keep_last it then goes through the map below
        // and stays empty; under rename it gets a name.
        if (json_names_plain(names, options_.duplicates == json_duplicates::rename)) {
            for (auto& [name, value] : f.members) store.emplace_back(std::move(name), std::move(value));
        } else if (options_.duplicates == json_duplicates::keep_last) {
            // A repeated name keeps its first position and takes the later value.
            std::unordered_map<std::string, std::size_t> at;
            for (auto& [name, value] : f.members) {
                // The map copies the name, which leaves the original free to be moved into the
                // store. For {"a":1,"b":2,"a":3} the second a finds position 0, giving a = 3, b =
                // 2.
                auto [it, fresh] = at.emplace(name, store.size());
                if (fresh)
                    store.emplace_back(std::move(name), std::move(value));
                else
                    store[it->second].second = std::move(value);
            }
        } else {
            // One name comes back for each member, in the same order, so index i pairs a new name
            // with its value.
            std::vector<std::string> renamed = json_renamed_members(names);
            for (std::size_t i = 0; i < renamed.size(); ++i)
                store.emplace_back(std::move(renamed[i]), std::move(f.members[i].second));
        }
        return o;
    }

    // Both references are held, not copied; the caller's objects must outlive the handler.
    JsonDecodeState& state_;
    const json_parse_options& options_;
    std::deque<frame> frames_;
    std::size_t depth_ = 0;
    std::string pending_key_;
    std::string error_;
    bool too_deep_ = false;
};

}  // namespace

bool json_names_plain(const std::vector<std::string_view>& names, bool by_field) {
    bool as_is = true;
    for (const std::string_view name : names) {
        if (name.empty()) return false;
        // Such a name does not fail the check by itself; it only means that the converted names
        // must be compared instead of the raw ones.
        if (by_field && !is_field_name(name)) as_is = false;
    }
    // Up to 16 names are compared pairwise, at most 120 comparisons, without building a set or
    // copying a string.
    if (as_is && names.size() <= 16) {
        for (std::size_t i = 1; i < names.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (names[j] == names[i]) return false;
        return true;
    }
    std::unordered_set<std::string> seen;
    for (const std::string_view name : names)
        if (!seen.insert(as_is ? std::string(name) : json_key_to_field_name(std::string(name))).second) return false;
    return true;
}

std::vector<std::string> json_renamed_members(const std::vector<std::string_view>& names) {
    std::vector<std::string> bases;
    bases.reserve(names.size());
    for (const std::string_view name : names) {
        std::string base = json_key_to_field_name(std::string(name));
        bases.push_back(base.empty() ? std::string("x") : std::move(base));
    }
    std::unordered_map<std::string, std::size_t> counters;
    // Every base is entered before any name is given out, so a suffixed name can be checked
    // against members still to come.
    for (const std::string& base : bases) counters.emplace(base, 0);
    std::unordered_set<std::string> taken;
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const std::string& base : bases) {
        std::string candidate = base;
        for (;;) {
            // A base may be used by the first member that has it, but a suffixed candidate must
            // avoid all bases. For a, a, a_1 the second a skips a_1 and becomes a_2, and the third
            // keeps a_1.
            const bool clash = taken.count(candidate) || (candidate != base && counters.count(candidate));
            if (!clash) break;
            // The counter is kept per base, so a further repeat goes on from the last suffix
            // tried.
            candidate = base + "_" + std::to_string(++counters[base]);
        }
        taken.insert(candidate);
        out.push_back(std::move(candidate));
    }
    return out;
}

const char* json_nesting_message() { return tr("嵌套层数过多，超出了求值可用的栈空间。"); }

json_parse_result parse_json_keeping_keys(const std::string& text, JsonDecodeState& state,
                                          const json_parse_options& options) {
    // Kinds are taken from the start again, even if the state was used by an earlier parse.
    state.cursor = 0;
    JsonKeyParser handler(state, options);
    const bool ok = ordered_json::sax_parse(text.begin(), text.end(), &handler, nlohmann::json::input_format_t::json,
                                            true, options.ignore_comments);
    // The document can hold a value even when parsing failed: "1 2" stores 1 before the rest is
    // refused. Look at error first.
    json_parse_result result{std::move(handler.document), handler.error(), handler.too_deep()};
    // A handler method can stop the parse without a message; a failure must still leave error
    // non-empty, since that is how it is told from success.
    if (!ok && result.error.empty()) result.error = "syntax error";
    return result;
}

}  // namespace zelv::fs

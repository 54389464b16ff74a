/*
 * Expands folder patterns into entry paths and supplies the path, text and status helpers the
 * folder builtins share. walkPattern follows the literal segments up to the first one with a star,
 * lists or walks the folder reached, filters entry names through glob_filter, and calls itself on
 * matching entries with the rest of the pattern. Results gather in the caller's vector through all
 * levels. The listing itself comes from list_folder and walk_tree, whose errors pass through
 * except in a whole-tree listing.
 */
#include "folder_ops.hpp"

#include <cstring>
#include <stdexcept>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/program_file.hpp>

namespace zelv::fs {

// Cuts the segment at its stars, so n stars leave n + 1 runs, empty ones included: "a*b*" becomes
// "a", "b" and "". An active filter thus has at least one run, which matches() relies on.
glob_filter::glob_filter(std::string_view segment) : active_(true) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t star = segment.find('*', start);
        runs_.emplace_back(segment.substr(start, star == std::string_view::npos ? std::string_view::npos : star - start));
        if (star == std::string_view::npos) break;
        start = star + 1;
    }
}

bool glob_filter::matches(std::string_view name) const {
    if (!active_) return true;
    const std::string& first = runs_.front();
    if (runs_.size() == 1) return name == first;
    const std::string& last = runs_.back();
    // The first and last run may not share bytes: "ab*ba" rejects "aba", as 3 is less than 4.
    if (name.size() < first.size() + last.size()) return false;
    if (name.substr(0, first.size()) != first) return false;
    if (name.substr(name.size() - last.size()) != last) return false;
    // The middle runs in order, each as early as it fits: a star takes any run.
    std::size_t pos = first.size();
    // Middle runs must end before the last run begins. For "a*b*b" and "ab" stop is 1, so no "b"
    // is found and the name fails.
    const std::size_t stop = name.size() - last.size();
    for (std::size_t k = 1; k + 1 < runs_.size(); ++k) {
        const std::string& run = runs_[k];
        const std::size_t at = name.substr(0, stop).find(run, pos);
        if (at == std::string_view::npos) return false;
        pos = at + run.size();
    }
    return true;
}

namespace {

constexpr const char* double_star_message = "与 ** 通配符相邻的字符必须为文件分隔符。";

// "**" must be a segment of its own; "a**" and "***" are both refused.
bool is_double_star_misuse(std::string_view seg) {
    return seg.size() >= 2 && seg.find("**") != std::string_view::npos && seg != "**";
}

std::string_view rest_after(std::string_view pattern, std::size_t end) {
    return end < pattern.size() ? pattern.substr(end) : std::string_view{};
}

bool missing(stdfs::file_type t) { return t == stdfs::file_type::not_found || t == stdfs::file_type::none; }

}  // namespace

void walkPattern(std::string_view pattern, const std::string& base, int depth, std::vector<std::string>& results) {
    std::string prefix;
    std::string_view filter_text, remainder;
    bool recursive = false, wildcard = false;
    const std::size_t n = pattern.size();
    std::size_t pos = 0;
    // Only at depth 0 does a leading '/' mean the root. Nested calls get a remainder such as "/b",
    // which is relative to base.
    if (depth == 0 && n > 0 && pattern[0] == '/') {
        prefix = "/";
        pos = 1;
    }
    while (pos < n) {
        std::size_t end = pattern.find('/', pos);
        if (end == std::string_view::npos) end = n;
        const std::string_view seg = pattern.substr(pos, end - pos);
        pos = end + 1;
        if (seg.empty()) continue;
        if (is_double_star_misuse(seg)) arg_error(double_star_message);
        if (seg == "**" || seg.find('*') != std::string_view::npos) {
            recursive = seg == "**";
            if (!recursive) filter_text = seg;
            wildcard = true;
            remainder = rest_after(pattern, end);
            break;
        }
        if (!prefix.empty() && prefix.back() != '/') prefix += '/';
        prefix += seg;
        // Keeps a trailing '/' on a literal name, so the status lookup fails for "f.txt/" when
        // f.txt is a regular file, and nothing is listed.
        if (end + 1 == n) prefix += '/';
    }

    std::string start;
    if (depth > 0) {
        start = prefix.empty() ? base : walk_detail::joined(base, prefix.c_str());
    } else {
        start = prefix.empty() ? stdfs::current_path().string() : prefix;
        if (start[0] != '/') start = walk_detail::joined(stdfs::current_path().string(), prefix.c_str());
    }
    std::error_code ec;
    const stdfs::file_type type = stdfs::status(start, ec).type();
    if (missing(type)) return;
    if (type != stdfs::file_type::directory) {
        if (filter_text.empty() && remainder.empty() && pattern != "/") results.push_back(start);
        return;
    }
    if (depth == 0 && !wildcard) results.emplace_back();

    if (recursive && !remainder.empty()) {
        std::size_t p = 0;
        std::string_view rest = remainder;
        remainder = {};
        while (p < rest.size()) {
            std::size_t end = rest.find('/', p);
            if (end == std::string_view::npos) end = rest.size();
            const std::string_view seg = rest.substr(p, end - p);
            p = end + 1;
            if (seg.empty() || seg == "**") continue;
            if (is_double_star_misuse(seg)) arg_error(double_star_message);
            filter_text = seg;
            remainder = rest_after(rest, end);
            break;
        }
    }
    const glob_filter filter = filter_text.empty() ? glob_filter() : glob_filter(filter_text);

    auto take = [&](std::string&& entry, stdfs::file_type t) {
        // Drops broken links, whose followed type is not_found.
        if (missing(t)) return;
        const std::size_t slash = entry.rfind('/');
        if (!filter.matches(std::string_view(entry).substr(slash + 1))) return;
        if (remainder.empty())
            results.push_back(std::move(entry));
        else
            walkPattern(remainder, entry, depth + 1, results);
    };
    if (!recursive) {
        list_folder(start, [&](std::string&& entry, stdfs::file_type t, bool) { take(std::move(entry), t); });
        return;
    }
    auto visit = [&](const std::string& entry, stdfs::file_type t) {
        // Hands over a copy, because walk_tree still needs the path to descend into it.
        take(std::string(entry), t);
        return true;
    };
    // With segments left to match, a listing error reaches the caller.
    if (!remainder.empty()) {
        walk_tree(start, visit);
        return;
    }
    // A whole-tree listing ends quietly at the first error and keeps what it found.
    try {
        walk_tree(start, visit);
    } catch (const std::exception&) {
    }
}

bool search_folders_holding(const std::string& name, std::vector<std::string>* exact,
                            std::vector<std::string>* with_m, bool* here) {
    // Passed as an untyped pointer, so the field order and types must agree with what answers this
    // key. A null answer counts as false.
    struct record_t {
        const char* name;
        std::vector<std::string>* exact;
        std::vector<std::string>* with_m;
        bool* here;
    } record{name.c_str(), exact, with_m, here};
    static const std::string key = "pl_name_dirs";
    const void* answer = global::F2KQuery_fwd(key, &record);
    return answer && *static_cast<const bool*>(answer);
}

std::string installation_root() {
    const std::string& exe = zelv::program_file();
    const std::size_t p = exe.find_last_of("/\\");
    if (p == std::string::npos) return {};
    // With the slash at 0, p - 1 would wrap round and search the whole text again.
    // "/opt/z/bin/app" has slashes at 10 and 6 and gives "/opt/z"; "/app" gives an empty text.
    const std::size_t q = p == 0 ? std::string::npos : exe.find_last_of("/\\", p - 1);
    if (q == std::string::npos) return {};
    return exe.substr(0, q);
}

stdfs::path absolute_path(const std::string& text) {
    stdfs::path p(text);
    return p.has_root_directory() ? p : stdfs::current_path() / p;
}

bool contiguous_char_row(const za_obj& value, std::string& text) {
    if (value.type() != ZA_CHAR || !value.has_payload()) return false;
    const auto& m = value.payload<matrix<char>>();
    if (!is_unit_stride_row(m)) return false;
    text.assign(m.data(), static_cast<std::size_t>(m.cols()));
    return true;
}

std::string text_or_fail_general(const za_obj& value, const char* message_id) {
    if (!is_text_arg(value)) arg_error(message_id);
    try {
        return value.as_string();
    } catch (const std::invalid_argument&) {
        arg_error(message_id);
    }
}

// Reads out[0] first, so out needs at least one slot even when no result is requested.
void set_status_outputs(outputs_t& out, const status_report& report, bool runtime_error) {
    if (is_no_result(out[0])) {
        if (report.ok) return;
        if (runtime_error) throw std::runtime_error(report.msg);
        throw std::invalid_argument(report.msg);
    }
    out[0] = std::make_shared<za_obj>(report.ok);
    if (out.size() > 1) out[1] = char_value(report.msg);
    if (out.size() > 2) out[2] = char_value(report.id);
}

}  // namespace zelv::fs

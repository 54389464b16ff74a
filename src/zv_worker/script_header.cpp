/*
 * Finds out whether a script's text is a function, a class or a plain script, and collects its
 * help comment. Lines come from a reader one at a time, are cleaned and sorted into blank, comment
 * or code, and the first code line decides the kind. Help is the comment before that line or, for
 * functions and classes, the block right after it. The stream and file forms wrap this one scan
 * and reduce the kind to a yes or no.
 */
#include "printf_format.hpp"

#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/script_header.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <boost/filesystem/path.hpp>

#include <fstream>

namespace zelv {
namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the next line; after a final line feed the text ends with one empty line.
class line_reader {
public:
    explicit line_reader(std::istream& in) : in_(in) {}

    bool next(std::string& line)
    {
        if (done_)
            return false;
        if (!std::getline(in_, line)) {
            // The failed read is still delivered once, as an empty line. "a\n" gives "a" and then
            // an empty line, while "a" gives a single line.
            line.clear();
            done_ = true;
        } else if (in_.eof()) {
            done_ = true;
        }
        // A UTF-8 byte-order mark before the first line is no part of the text.
        if (first_ && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        first_ = false;
        return true;
    }
    // True as soon as the last line has been handed out, so the scan can stop while its line
    // variable still holds that line.
    bool done() const { return done_; }

private:
    std::istream& in_;
    bool done_ = false;
    bool first_ = true;
};

enum class line_type { blank, comment, code };

// Conversion to UTF-8 comes before the trimming and sorting, which work on single bytes. Comment
// marks become spaces so that the help keeps its columns: "%% Title" turns into "  Title", whereas
// a bare "%%" keeps its second mark.
line_type prepare(std::string& line, bool utf8)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (!utf8 && !is_utf8_text(line.data(), static_cast<long>(line.size())))
        line = gbk_to_utf8(line.c_str());
    size_t first = 0;
    while (first < line.size() && is_space(line[first]))
        ++first;
    if (first == line.size())
        return line_type::blank;
    line.erase(0, first);
    if (line[0] != '%')
        return line_type::code;
    line[0] = ' ';
    if (line.size() > 2 && line[1] == '%')
        line[1] = ' ';
    return line_type::comment;
}

int kind_of_first_word(const std::string& line)
{
    size_t b = 0;
    while (b < line.size() && is_space(line[b]))
        ++b;
    size_t e = b;
    while (e < line.size() && !is_space(line[e]))
        ++e;
    const std::string word = line.substr(b, e - b);
    // Covers a bracket written without a space, as in "function[a]=f(x)". A word such as
    // "functional" matches neither test and counts as a script.
    auto starts = [&](const char* prefix) { return word.rfind(prefix, 0) == 0; };
    if (word == "function" || starts("function["))
        return kind_m_function;
    if (word == "classdef" || starts("classdef("))
        return kind_class_file;
    return kind_m_script;
}

}  // namespace

void scan_script_header(std::istream& in, int& kind, std::string& help, bool utf8, bool kind_only)
{
    line_reader reader(in);
    std::string line, block;
    int counted = 0;
    while (reader.next(line)) {
        const line_type type = prepare(line, utf8);
        if (type == line_type::code)
            break;
        if (type == line_type::comment) {
            block += line;
            block += '\n';
            ++counted;
        }
        if (reader.done())
            break;
    }
    kind = kind_of_first_word(line);
    // Leaves help untouched; callers asking only for the kind must not read it.
    if (kind_only)
        return;

    std::string found;
    if (counted > 0) {
        found = block + "\n";
    } else if (kind == kind_m_script) {
        help.clear();
        return;
    } else {
        // Blank lines before the block are skipped, but once it has begun a blank line ends it, as
        // code does.
        bool in_block = false;
        while (reader.next(line)) {
            const line_type type = prepare(line, utf8);
            if (type == line_type::blank && !in_block)
                continue;
            if (type != line_type::comment)
                break;
            in_block = true;
            found += line;
            found += '\n';
        }
        if (found.empty()) {
            help.clear();
            return;
        }
    }
    // Appends, so callers should pass in an empty string.
    help += help_gettext(found.c_str());
}

void scan_script_stream(std::istream& in, bool& is_function, std::string& help, bool utf8, bool kind_only)
{
    int kind = 0;
    scan_script_header(in, kind, help, utf8, kind_only);
    is_function = kind == kind_m_function;
}

bool scan_script_file(const std::string& path, std::string& help, bool kind_only)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    bool is_function = false;
    scan_script_stream(in, is_function, help, false, kind_only);
    return is_function;
}

// Only the file name without its extension is shown: "a/b.m" gives "b". An unknown kind or an
// empty stem gives no sentence.
std::string kind_sentence(const std::string& path, int kind)
{
    const boost::filesystem::path p(path);
    const std::string stem = p.filename_is_dot() ? std::string() : p.stem().string();
    if (stem.empty())
        return {};
    const char* sentence = nullptr;
    switch (kind) {
    case kind_m_script: sentence = "%s 是一个 M-脚本。\n"; break;
    case kind_class_file: sentence = "%s 是一个类。\n"; break;
    case kind_m_function: sentence = "%s 是一个 M-函数。\n"; break;
    default: return {};
    }
    // The translated text is used as the format, so each translation must keep exactly one %s.
    return internal::printf_format(worker_gettext(sentence), stem.c_str());
}

}  // namespace zelv

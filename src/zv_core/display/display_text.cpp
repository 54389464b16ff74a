/*
 * Turns raw characters into displayable text and builds the headings of N-d pages.
 * string_element_text passes a text byte by byte through append_element_byte, where the form
 * decides whether a control character is escaped, replaced or kept. The remaining functions trim
 * text, fix the spelling of NaN and write page labels. They share no state; only
 * write_page_heading touches a writer, while the others return a string or change the one they are
 * given.
 */
#include "display/display_text.hpp"

#include "display/display_writer.hpp"

namespace zelv::internal {

void append_element_byte(std::string& out, char byte, int form) {
    switch (byte) {
    // A zero byte becomes a blank in every form, so embedded zeros keep their place in the text.
    case '\0':
        out.push_back(' ');
        return;
    case '\a':
        if (form == text_escaped) out.append("\\a"); else out.push_back(byte);
        return;
    case '\b':
        if (form == text_escaped) out.append("\\b"); else out.push_back(byte);
        return;
    case '\t':
        if (form == text_escaped) out.append("\\t");
        else if (form == text_array) out.append("\xE2\x86\x92");
        else out.push_back(byte);
        return;
    case '\n':
        if (form == text_escaped) out.append("\\n");
        else if (form == text_array) out.append("\xE2\x86\xB5");
        else out.append("\n     ");
        return;
    case '\v':
        if (form == text_escaped) out.append("\\v"); else out.push_back(' ');
        return;
    case '\f':
        if (form == text_escaped) out.append("\\f"); else out.push_back(' ');
        return;
    case '\r':
        if (form == text_escaped) out.append("\\r");
        else if (form == text_array) out.append("\xE2\x86\x90");
        else out.append("\n     ");
        return;
    default:
        out.push_back(byte);
    }
}

std::string string_element_text(const std::string& text, int form) {
    std::string out;
    // A form outside the enum's range yields an empty text, not an unconverted one.
    if (form < text_escaped || form > text_array) return out;
    out.reserve(text.size());
    for (char c : text) append_element_byte(out, c, form);
    return out;
}

std::string page_label(const std::vector<long>& subscripts) {
    std::string out = "(:,:";
    // The first two subscripts are covered by the colons. Subscripts 0, 0, 1, 0 give "(:,:,2,1) =
    // ".
    for (size_t d = 2; d < subscripts.size(); ++d) {
        out.push_back(',');
        out.append(std::to_string(subscripts[d] + 1));
    }
    out.append(") = ");
    return out;
}

void capitalize_nan(std::string& text) {
    // The replacement has the same length, so the search can resume three characters on.
    for (size_t pos = text.find("nan"); pos != std::string::npos; pos = text.find("nan", pos + 3))
        text.replace(pos, 3, "NaN");
}

std::string trim(const std::string& text, const std::string& set) {
    size_t first = text.find_first_not_of(set);
    if (first == std::string::npos) return {};
    // This search cannot fail, since a character outside the set was already found.
    size_t last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

std::string trim_left(const std::string& text, const std::string& set) {
    size_t first = text.find_first_not_of(set);
    if (first == std::string::npos) return {};
    return text.substr(first);
}

void write_page_heading(DisplayWriter& w, const std::vector<long>& subscripts, long pages, bool loose) {
    if (pages == 1) return;
    w.write(page_label(subscripts));
    w.newline();
    if (loose) w.newline();
}

}  // namespace zelv::internal

// Small text operations shared by the displays.
#pragma once

#include <string>
#include <vector>

namespace zelv::internal {

class DisplayWriter;

// How string_element_text makes control characters visible.
enum string_text_form : int {
    text_escaped = 0,  // table cells: backslash escapes
    text_scalar = 1,   // one text on its own: line breaks continue on an indented line
    text_array = 2,    // elements of a text matrix: arrows in place of tab, LF and CR
};

std::string string_element_text(const std::string& text, int form);

// Appends the replacement of one byte under the given form.
void append_element_byte(std::string& out, char byte, int form);

// "(:,:,2) = " for the page whose 0-based subscripts are given (the first two ignored).
std::string page_label(const std::vector<long>& subscripts);
// The heading of one page of an N-d display (nothing for a single page), with its blank line
// in loose spacing.
void write_page_heading(DisplayWriter& w, const std::vector<long>& subscripts, long pages, bool loose);

// Every "nan" becomes "NaN", anywhere in the text.
void capitalize_nan(std::string& text);

std::string trim(const std::string& text, const std::string& set);
std::string trim_left(const std::string& text, const std::string& set);

}  // namespace zelv::internal

#pragma once
// Lines of graphics text prepared for the formula renderer, which typesets in math mode: the
// dollar delimiters of formula spans removed, then the characters that would change the meaning
// escaped. Both are applied to single lines, never to a joined text. UTF-8 in and out.
#include <string>
#include <vector>

namespace zelv::graph {

// The line trimmed, each span "$...$" or "$$...$$" (delimiters not escaped) replaced by its inside.
std::string extractFormulas(const std::string& line);
// Quotes, line breaks, "$", "%", "#" and spaces escaped; "&" kept as an alignment mark when a
// letter, digit or formula character stands within three characters, else written "\&".
std::string escapeForLatex(const std::string& line);
// Every line through both steps, joined into one aligned block.
std::string formulaBlock(const std::vector<std::string>& lines);

}  // namespace zelv::graph

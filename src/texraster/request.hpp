#pragma once
// The request lines read on standard input and the result file written for each.
#include <string>
#include <vector>

#include "latex_pdf_render.hpp"

namespace texraster {

struct Request {
    int id = -1;
    std::vector<std::string> latexList;
    LatexFont font;
    std::string outputPath;
};

enum class LineKind { Ignored, Exit, Render };

// A line that is not a JSON object is ignored; "command" "exit" ends the program; anything else
// is a render request filled into `out`.
LineKind parseRequest(const std::string& line, Request& out);
// The result as one compact JSON line; false (and nothing written) when the file does not open.
bool writeResultFile(const Request& request, const std::vector<LatexResult>& results);
QByteArray resultLine(int id, const std::vector<LatexResult>& results);

}  // namespace texraster

#pragma once
// Scanners over a text held in memory, made on request. The scanner library installs the two
// factories at start-up; the parse-time eval handling and the source-file drivers use them.

#include <memory>
#include <string>

namespace zelv {
class pcdata;
}

namespace yy {
class token_source;
}

namespace mf {
class token_source;
}

namespace zelv::parse {

struct text_scanner_request {
    std::string text;
    // Source name the locations refer to ("stdin" for typed input).
    std::string file_name;
    // Added to every line number the scanner reports.
    int line_offset = 0;
    std::shared_ptr<pcdata> body;
    int start_condition = 0;
};

// The factories take the request's text over.
using language_scanner_factory = std::unique_ptr<yy::token_source> (*)(text_scanner_request&&);
using mfile_scanner_factory = std::unique_ptr<mf::token_source> (*)(text_scanner_request&&);

void set_language_scanner_factory(language_scanner_factory f);
void set_mfile_scanner_factory(mfile_scanner_factory f);

// Throw std::runtime_error when no factory is installed.
// The forms taking an rvalue take the text over instead of copying it.
std::unique_ptr<yy::token_source> make_language_scanner(const text_scanner_request& request);
std::unique_ptr<yy::token_source> make_language_scanner(text_scanner_request&& request);
std::unique_ptr<mf::token_source> make_mfile_scanner(const text_scanner_request& request);
std::unique_ptr<mf::token_source> make_mfile_scanner(text_scanner_request&& request);

}  // namespace zelv::parse

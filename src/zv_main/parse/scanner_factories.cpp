// The scanners over in-memory texts that the parse-time eval handling and the source-file
// drivers ask for.

#include "parse/language_scanner.hpp"
#include "parse/mfile_scanner.hpp"
#include "parse/text_scanner.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>

#include <iostream>

namespace zelv::parse {

namespace {

// A scanner over a copy of the request's text.
template <class Scanner>
struct text_scanner final : Scanner {
    explicit text_scanner(text_scanner_request&& r) {
        this->take_input(std::move(r.text));
        this->set_output(&std::cout);
        this->source_name = r.file_name;
        this->line_offset = r.line_offset;
        this->start(r.start_condition);
        this->body = r.body;
        this->scope = r.body.get();
        this->number_run_tokens = true;
    }
};

std::unique_ptr<yy::token_source> language(text_scanner_request&& r) {
    return std::make_unique<text_scanner<yy::scanner>>(std::move(r));
}

std::unique_ptr<mf::token_source> mfile(text_scanner_request&& r) {
    return std::make_unique<text_scanner<mf::mfscan>>(std::move(r));
}

const bool installed = [] {
    set_language_scanner_factory(language);
    set_mfile_scanner_factory(mfile);
    return true;
}();

}  // namespace

}  // namespace zelv::parse

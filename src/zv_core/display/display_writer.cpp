/*
 * Carries out what a DisplayWriter does at its limit and at the end of a display: the text sink is
 * cut with a marker and keeps its buffer, while the other sinks hand the buffer on and empty it.
 */
#include "display/display_writer.hpp"

#include <zelvara/zv_core/core_bridge.hpp>

#include <libintl.h>

#include <ostream>

namespace zelv::internal {

void DisplayWriter::limit_reached() {
    if (kind_ == sink::text) {
        buffer_.append("\n\n  ...\n");
        truncated_ = true;
        return;
    }
    flush();
}

void DisplayWriter::flush() {
    switch (kind_) {
    case sink::text:
        return;
    case sink::stream:
        if (target_) *target_ << buffer_;
        break;
    case sink::kernel_output:
        write_to_cout_flush(buffer_);
        break;
    case sink::kernel_error:
        write_to_cerr_flush(buffer_);
        break;
    }
    buffer_.clear();
}

const char* core_text(const char* msgid) { return dgettext("zelv_core", msgid); }

}  // namespace zelv::internal

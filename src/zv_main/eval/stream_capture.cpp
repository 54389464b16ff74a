/*
 * Redirects output streams into strings through two registry queries, attaching in the
 * constructors and detaching the same streams in the destructor.
 */
#include "eval/stream_capture.hpp"

#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

namespace zelv {

stream_capture::stream_capture(int stream, std::string& buffer) { attach(stream, buffer); }

stream_capture::stream_capture(std::string& output, std::string& warnings, std::string& errors) {
    attach(0, output);
    attach(1, warnings);
    attach(2, errors);
}

stream_capture::~stream_capture() {
    for (int k = 0; k < count_; ++k) F2KQueryInplace("io_detach_buf", &streams_[k], nullptr);
}

void stream_capture::attach(int stream, std::string& buffer) {
    streams_[count_] = stream;
    // The queries take the stream number by address, so it is kept in the member array for
    // detaching.
    io::attach_record rec{&streams_[count_], &buffer};
    F2KQueryInplace("io_attach_buf", &rec, nullptr);
    ++count_;
}

}  // namespace zelv

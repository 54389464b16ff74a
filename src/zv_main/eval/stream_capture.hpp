#pragma once
// Output streams (0 output, 1 warnings, 2 errors) written into caller-owned buffers while a
// capture lives. Buffers stack per stream, so a capture inside another captures into its own.

#include <string>

namespace zelv {

class stream_capture {
public:
    stream_capture(int stream, std::string& buffer);
    stream_capture(std::string& output, std::string& warnings, std::string& errors);
    stream_capture(const stream_capture&) = delete;
    stream_capture& operator=(const stream_capture&) = delete;
    ~stream_capture();

private:
    void attach(int stream, std::string& buffer);

    int streams_[3] = {};
    int count_ = 0;
};

}  // namespace zelv

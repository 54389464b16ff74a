// Output engines: move the kernel's text (streams and channels 0 output, 1 warnings, 2 errors)
// to the terminal and acknowledge each finished command.
#pragma once

#include <atomic>
#include <iosfwd>
#include <string>

namespace zelv {

class OutputEngineBase {
public:
    virtual ~OutputEngineBase() = default;
    virtual void run() {}
    virtual const std::string& banner_text();

    // Prints and empties one kernel channel; warnings in yellow, errors in red on a terminal.
    void print_channel(std::ostream& out, int channel);
    // Prints text taken from a displayed channel (0 output, 1 warnings, 2 errors).
    void print_text(std::ostream& out, int channel, std::string& text);
    // Flushes the kernel channels, then clears the terminal.
    void clear_screen();

    // True while a chunk of kernel text is being written; the writers' lock.
    std::atomic<bool> printing{false};

protected:
    // The drain step of every loop turn: kernel streams, then channels 0, 1 and 2.
    void drain_all();
};

// The engine of the front-ends without a prompt: drains the kernel's text and acknowledges each
// command until the run ends.
class BatchOutputEngine : public OutputEngineBase {
public:
    void run() override;
};

// The library's one engine.
OutputEngineBase& output_engine();

// Move the text of zelv::io::cout / zelv::io::cerr to standard output.
void drain_kernel_cout();
void drain_kernel_cerr();

// Replaces every hyperlink anchor by its own text.
void strip_anchors(std::string& text);

// The prefix and suffix of a channel's text; empty when `colour` is false or for channel 0.
const char* channel_prefix(int channel, bool colour);
const char* channel_suffix(int channel, bool colour);

}  // namespace zelv

#pragma once
// An error a builtin raises, handed back to the evaluator as text instead of thrown: unwinding an
// exception through the call costs tens of thousands of instructions, paid on every pass of a
// loop that catches one. Only the call whose output list the evaluator offered takes the text;
// every other caller (a builtin calling another, a callback) still gets the exception.
#include <string>

namespace zelv {

struct raised_error {
    const void* offered = nullptr;  // the output list of the evaluator's call now running
    bool raised = false;
    std::string text;
};

raised_error& current_raised_error();

// True when out is the offered list: the text is kept for the evaluator and the builtin returns.
bool hand_back_error(const void* out, const std::string& text);

}  // namespace zelv

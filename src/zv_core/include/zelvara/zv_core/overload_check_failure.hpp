#pragma once
// Thrown by an implementation that declines its arguments, so that the caller tries the next one.
#include <exception>
#include <string>

namespace zelv {

class overload_check_failure : public std::exception {
public:
    overload_check_failure() : message_("overload check failed") {}
    explicit overload_check_failure(const std::string& message) : message_(message) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

[[noreturn]] void return_overload_check_fail();
[[noreturn]] void return_overload_check_fail_msg(const std::string& message);

// A caller that tries overloads in turn lets the one it calls with `inputs` decline by returning,
// without an exception: while the trial lasts, declines_quietly(inputs) marks the call declined
// and says so, once. An overload asks it before doing anything else, and throws when it says no
// (any other caller, a direct call, another argument list).
class overload_trial {
public:
    explicit overload_trial(const void* inputs) noexcept;
    ~overload_trial();
    overload_trial(const overload_trial&) = delete;
    overload_trial& operator=(const overload_trial&) = delete;
    bool declined() const noexcept;

private:
    const void* outer_inputs_;
    bool outer_declined_;
};
bool declines_quietly(const void* inputs) noexcept;

}  // namespace zelv

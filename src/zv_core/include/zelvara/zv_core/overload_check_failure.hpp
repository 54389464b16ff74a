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

}  // namespace zelv

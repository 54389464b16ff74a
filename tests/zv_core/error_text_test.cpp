// The text shown for an exception: the standard library's own texts (a type or routine name)
// never reach a user; the messages of this system, on any exception type, pass unchanged.
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/insufficient_memory.hpp>

namespace {

using zelv::internal::error_text;

// The exception reaches error_text as a std::exception reference, whatever type was thrown. A case
// that raises nothing returns a text that matches no expected one, so it fails instead of passing
// unnoticed.
std::string shown(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const std::exception& e) {
        return error_text(e);
    }
    return "(nothing raised)";
}

TEST(ErrorText, LibraryTextsGetMessagesOwnTextsStay) {
    const std::string no_memory = "内存不足。";
    const std::string out_of_range = "内部错误：访问超出了数据的范围。";
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::string expected;
    };
    // length_error and out_of_range occur both with the library's texts and with this system's
    // own, so the exception type alone cannot decide which text is shown. Asking for max_size() +
    // 1 makes the library throw length_error before it allocates anything. 2048 bytes read as 2.0
    // KiB.
    const Case cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, no_memory},
        {"bad_array_new_length", [] { throw std::bad_array_new_length(); }, no_memory},
        {"vector too long", [] { std::vector<int>().reserve(std::vector<int>().max_size() + 1); }, no_memory},
        {"string too long", [] { std::string().reserve(std::string().max_size() + 1); }, no_memory},
        {"vector at", [] { (void)std::vector<int>(3).at(5); }, out_of_range},
        {"substr", [] { (void)std::string("ab").substr(5); }, out_of_range},
        {"own size message", [] { throw zelv::internal::insufficient_memory(2048); }, "无法分配 2.0 KiB 大小的内存"},
        {"own length message", [] { throw std::length_error("矩阵维度超出范围。"); }, "矩阵维度超出范围。"},
        {"own range message", [] { throw std::out_of_range("索引超出范围。"); }, "索引超出范围。"},
        {"user error", [] { throw std::runtime_error("boom"); }, "boom"},
        {"argument error", [] { throw std::invalid_argument("bad input"); }, "bad input"},
    };
    // The name of the case is printed on a mismatch, since several cases share one expected text.
    for (const Case& c : cases) EXPECT_EQ(shown(c.raise), c.expected) << c.what;
}

}  // namespace

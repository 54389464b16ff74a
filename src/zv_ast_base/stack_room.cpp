#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_ast_base/stack_room.hpp>

#include <pthread.h>

#include <cstddef>
#include <stdexcept>

namespace zelv {

namespace {
// Kept below the floor for reporting the error and unwinding.
constexpr std::uintptr_t stack_reserve = 512 * 1024;
// Assumed when the thread's stack cannot be asked for: the smallest thread stack in common use.
constexpr std::uintptr_t assumed_stack = 2 * 1024 * 1024;
}  // namespace

namespace detail {

constinit thread_local __attribute__((tls_model("initial-exec"))) std::uintptr_t stack_floor = 0;

void stack_room_slow(std::uintptr_t here) {
    if (stack_floor == 0) {
        pthread_attr_t attr;
        void* low = nullptr;
        std::size_t size = 0;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            pthread_attr_getstack(&attr, &low, &size);
            pthread_attr_destroy(&attr);
        }
        const auto bottom = reinterpret_cast<std::uintptr_t>(low);
        if (size > 2 * stack_reserve && bottom < here)
            stack_floor = bottom + stack_reserve + size / 16;
        else
            stack_floor = here > assumed_stack ? here - assumed_stack + stack_reserve : 1;
        if (here > stack_floor) return;
    }
    throw std::runtime_error(ast_gettext("嵌套层数过多，超出了求值可用的栈空间。"));
}

}  // namespace detail

}  // namespace zelv

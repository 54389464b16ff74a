#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_ast_base/stack_room.hpp>

#include <pthread.h>
#include <unistd.h>

#include <cstddef>
#include <stdexcept>

// The loader's record of the initial thread's stack: the highest address the program started with.
extern "C" void* __libc_stack_end;

namespace zelv {

namespace {
// Kept below the floor for reporting the error and unwinding.
constexpr std::uintptr_t stack_reserve = 512 * 1024;
// Assumed when the thread's stack cannot be asked for: the smallest thread stack in common use.
constexpr std::uintptr_t assumed_stack = 2 * 1024 * 1024;

// Asking for the initial thread's stack reads the whole process map. Until a check comes this far
// below the first one, that thread's floor is a provisional one: no floor the question could
// give lies above it while the first check is this close to the stack's top. A floor from the
// question is at least (2 * stack_reserve) * 15 / 16 - stack_reserve below the top, the assumed one
// stack_reserve - assumed_stack below the first check.
constexpr std::uintptr_t provisional_room = 64 * 1024;
constexpr std::uintptr_t provisional_reach = 256 * 1024;
static_assert(provisional_reach + provisional_room <= (2 * stack_reserve) * 15 / 16 - stack_reserve);
static_assert(provisional_room <= assumed_stack - stack_reserve);

// Where the thread's first check was made while its floor is provisional, else 0.
constinit thread_local __attribute__((tls_model("initial-exec"))) std::uintptr_t provisional_from = 0;

std::uintptr_t initial_stack_top() {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return (reinterpret_cast<std::uintptr_t>(__libc_stack_end) & ~(page - 1)) + page;
}

bool provisional_floor_fits(std::uintptr_t here) {
    if (getpid() != gettid()) return false;
    const std::uintptr_t top = initial_stack_top();
    return here < top && top - here <= provisional_reach && here > provisional_room;
}

// The floor from the thread's stack as the system reports it; first is the thread's first check.
std::uintptr_t asked_floor(std::uintptr_t first) {
    pthread_attr_t attr;
    void* low = nullptr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstack(&attr, &low, &size);
        pthread_attr_destroy(&attr);
    }
    const auto bottom = reinterpret_cast<std::uintptr_t>(low);
    if (size > 2 * stack_reserve && bottom < first) return bottom + stack_reserve + size / 16;
    return first > assumed_stack ? first - assumed_stack + stack_reserve : 1;
}
}  // namespace

namespace detail {

constinit thread_local __attribute__((tls_model("initial-exec"))) std::uintptr_t stack_floor = 0;

void stack_room_slow(std::uintptr_t here) {
    if (stack_floor == 0 && provisional_floor_fits(here)) {
        provisional_from = here;
        stack_floor = here - provisional_room;
        return;
    }
    if (stack_floor == 0 || provisional_from != 0) {
        stack_floor = asked_floor(provisional_from != 0 ? provisional_from : here);
        provisional_from = 0;
        if (here > stack_floor) return;
    }
    throw std::runtime_error(ast_gettext("嵌套层数过多，超出了求值可用的栈空间。"));
}

}  // namespace detail

}  // namespace zelv

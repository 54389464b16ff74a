// Each exported CBLAS/LAPACKE name is a jump through its slot. A slot starts at its entry's
// binder stub; the first call opens the backend library, looks the name up, fills the slot and
// continues into the real function with the caller's registers and stack untouched. Later calls
// cost one indirect jump.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Beside this library, by its full path: a dlopen wrapper in the program (as a checked build's)
// would otherwise search the program's run path rather than this library's.
std::string backend_path()
{
    const std::string file = "libzv_linalg_backend.so";
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&backend_path), &info) || !info.dli_fname)
        return file;
    const std::string self = info.dli_fname;
    const auto slash = self.rfind('/');
    return slash == std::string::npos ? file : self.substr(0, slash + 1) + file;
}

void* backend()
{
    static void* handle = [] {
        void* h = dlopen(backend_path().c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!h) {
            const char* why = dlerror();
            std::fprintf(stderr, "zelvara: cannot load the linear algebra libraries: %s\n", why ? why : "");
            std::abort();
        }
        return h;
    }();
    return handle;
}

}  // namespace

// slot[0] is the jump target, the entry's name follows it.
extern "C" __attribute__((visibility("hidden"))) void* zv_linalg_bind(void** slot)
{
    const char* name = reinterpret_cast<const char*>(slot + 1);
    void* fn = dlsym(backend(), name);
    if (!fn) {
        std::fprintf(stderr, "zelvara: the linear algebra libraries lack %s\n", name);
        std::abort();
    }
    __atomic_store_n(slot, fn, __ATOMIC_RELEASE);
    return fn;
}

// Entered from a stub with the slot in r11: keeps the integer and vector argument registers
// (and al, the vector count of a variadic call) across the lookup, then jumps on.
asm(R"(
    .pushsection .text
    .p2align 4
    .type zv_linalg_resolve,@function
zv_linalg_resolve:
    pushq %rbp
    movq %rsp, %rbp
    pushq %rdi
    pushq %rsi
    pushq %rdx
    pushq %rcx
    pushq %r8
    pushq %r9
    pushq %rax
    subq $136, %rsp
    movdqu %xmm0, 0(%rsp)
    movdqu %xmm1, 16(%rsp)
    movdqu %xmm2, 32(%rsp)
    movdqu %xmm3, 48(%rsp)
    movdqu %xmm4, 64(%rsp)
    movdqu %xmm5, 80(%rsp)
    movdqu %xmm6, 96(%rsp)
    movdqu %xmm7, 112(%rsp)
    movq %r11, %rdi
    call zv_linalg_bind@PLT
    movq %rax, %r11
    movdqu 0(%rsp), %xmm0
    movdqu 16(%rsp), %xmm1
    movdqu 32(%rsp), %xmm2
    movdqu 48(%rsp), %xmm3
    movdqu 64(%rsp), %xmm4
    movdqu 80(%rsp), %xmm5
    movdqu 96(%rsp), %xmm6
    movdqu 112(%rsp), %xmm7
    addq $136, %rsp
    popq %rax
    popq %r9
    popq %r8
    popq %rcx
    popq %rdx
    popq %rsi
    popq %rdi
    popq %rbp
    jmp *%r11
    .size zv_linalg_resolve, .-zv_linalg_resolve
    .popsection
)");

#define ZV_LINALG_ENTRY(n)                                                              \
    asm(".pushsection .data\n.p2align 3\n.Lslot_" #n ":\n.quad .Lstub_" #n "\n.asciz \"" #n \
        "\"\n.popsection\n.pushsection .text\n.p2align 4\n.globl " #n "\n.type " #n          \
        ",@function\n" #n ":\njmp *.Lslot_" #n "(%rip)\n.Lstub_" #n ":\nleaq .Lslot_" #n      \
        "(%rip), %r11\njmp zv_linalg_resolve\n.size " #n ",.-" #n "\n.popsection\n");
#include "linalg_entries.inc"

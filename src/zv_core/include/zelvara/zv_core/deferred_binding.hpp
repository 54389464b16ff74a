#pragma once
// Entry points bound on first call (x86-64). A library expands these in one of its own sources:
// the resolver is local to that object and its binder hidden, so each library keeps its own copy
// and binds only its own entries.
//
// ZV_DEFERRED_RESOLVER(resolve, bind) defines resolve, entered from a stub with the slot in r11:
// it keeps the integer and vector argument registers (and al, the vector count of a variadic
// call) across bind(slot), then jumps to the address bind returns.
#define ZV_DEFERRED_RESOLVER(resolve, bind)                                                  \
    asm("    .pushsection .text\n"                                                           \
        "    .p2align 4\n"                                                                   \
        "    .type " #resolve ",@function\n" #resolve ":\n"                                  \
        "    pushq %rbp\n"                                                                   \
        "    movq %rsp, %rbp\n"                                                              \
        "    pushq %rdi\n"                                                                   \
        "    pushq %rsi\n"                                                                   \
        "    pushq %rdx\n"                                                                   \
        "    pushq %rcx\n"                                                                   \
        "    pushq %r8\n"                                                                    \
        "    pushq %r9\n"                                                                    \
        "    pushq %rax\n"                                                                   \
        "    subq $136, %rsp\n"                                                              \
        "    movdqu %xmm0, 0(%rsp)\n"                                                        \
        "    movdqu %xmm1, 16(%rsp)\n"                                                       \
        "    movdqu %xmm2, 32(%rsp)\n"                                                       \
        "    movdqu %xmm3, 48(%rsp)\n"                                                       \
        "    movdqu %xmm4, 64(%rsp)\n"                                                       \
        "    movdqu %xmm5, 80(%rsp)\n"                                                       \
        "    movdqu %xmm6, 96(%rsp)\n"                                                       \
        "    movdqu %xmm7, 112(%rsp)\n"                                                      \
        "    movq %r11, %rdi\n"                                                              \
        "    call " #bind "@PLT\n"                                                           \
        "    movq %rax, %r11\n"                                                              \
        "    movdqu 0(%rsp), %xmm0\n"                                                        \
        "    movdqu 16(%rsp), %xmm1\n"                                                       \
        "    movdqu 32(%rsp), %xmm2\n"                                                       \
        "    movdqu 48(%rsp), %xmm3\n"                                                       \
        "    movdqu 64(%rsp), %xmm4\n"                                                       \
        "    movdqu 80(%rsp), %xmm5\n"                                                       \
        "    movdqu 96(%rsp), %xmm6\n"                                                       \
        "    movdqu 112(%rsp), %xmm7\n"                                                      \
        "    addq $136, %rsp\n"                                                              \
        "    popq %rax\n"                                                                    \
        "    popq %r9\n"                                                                     \
        "    popq %r8\n"                                                                     \
        "    popq %rcx\n"                                                                    \
        "    popq %rdx\n"                                                                    \
        "    popq %rsi\n"                                                                    \
        "    popq %rdi\n"                                                                    \
        "    popq %rbp\n"                                                                    \
        "    jmp *%r11\n"                                                                    \
        "    .size " #resolve ", .-" #resolve "\n"                                           \
        "    .popsection\n")

// ZV_DEFERRED_ENTRY(n, resolve, slot_data, symbol_flags) defines the function n as a jump through
// its slot. The slot holds the jump target (first the stub that hands the slot to resolve), then
// slot_data (assembler text), then n's name. symbol_flags are extra directives for n (as its
// visibility).
#define ZV_DEFERRED_ENTRY(n, resolve, slot_data, symbol_flags)                                        \
    asm(".pushsection .data\n.p2align 3\n.Lslot_" #n ":\n.quad .Lstub_" #n "\n" slot_data ".asciz \"" #n \
        "\"\n.popsection\n.pushsection .text\n.p2align 4\n.globl " #n "\n" symbol_flags ".type " #n      \
        ",@function\n" #n ":\njmp *.Lslot_" #n "(%rip)\n.Lstub_" #n ":\nleaq .Lslot_" #n                \
        "(%rip), %r11\njmp " #resolve "\n.size " #n ",.-" #n "\n.popsection\n")

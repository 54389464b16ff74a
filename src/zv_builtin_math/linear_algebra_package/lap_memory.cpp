/*
 * Holds the non-template helpers behind the package's allocators and error reports: raising an
 * error, advising the kernel about the pages of large blocks, and writing debug log lines.
 */
#include "lap_memory.hpp"

#include <cstdint>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>
#include <zelvara/zv_logger/logger.hpp>

namespace zelv::LAP {

std::string lap_error_text(const lap_site& where, const std::string& message)
{
    std::string text = where.header;
    text += ": ";
    text += std::to_string(where.line);
    text += ":\n";
    text += message;
    return text;
}

void lap_throw(std::int32_t& status_word, std::int32_t code, const char* message, const lap_site& where)
{
    // Stored before the text is built, so the code is recorded even if building the string throws.
    status_word = code;
    throw std::runtime_error(lap_error_text(where, lap_translate(message)));
}

void lap_advise_large(void* p, std::size_t bytes) noexcept
{
    constexpr std::uintptr_t huge = std::uintptr_t(1) << 21;
    // Rounds inward to 2 MiB bounds: a 4 MiB block at address 3 MiB gives 4 to 6 MiB, one huge
    // page.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(p) + huge - 1) & ~(huge - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(huge - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void lap_release_tail(void* p, std::size_t keep, std::size_t bytes) noexcept
{
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(p);
    // Rounding up spares the page that still holds kept bytes; with 4096-byte pages, an aligned
    // base, keep 5000 and bytes 20000, offsets 8192 to 16384 are dropped.
    const std::uintptr_t begin = (base + keep + page - 1) & ~(page - 1);
    const std::uintptr_t end = (base + bytes) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

void lap_log_size_unchanged(std::uint64_t old_size, std::uint64_t new_size)
{
    // The casts make the arguments match %llu whatever type std::uint64_t is.
    logger::Logger::LogPrintf(logger::DEBUG, __FILE__, __LINE__, "LAP", "lap_realloc", true,
                              "size unchanged, nothing to do: old size  %llu\tnew size %llu",
                              static_cast<unsigned long long>(old_size),
                              static_cast<unsigned long long>(new_size));
}

void lap_log_false_step(const char* text)
{
    logger::Logger::LogPrintf(logger::DEBUG, __FILE__, __LINE__, "LAP", "LAP_LU_kernel", true, "%s is returned false",
                              text);
}

}  // namespace zelv::LAP

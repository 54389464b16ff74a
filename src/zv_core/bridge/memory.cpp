// Aligned value buffers and the out-of-memory exception.

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/memory_bound.hpp>

#include <libintl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace zelv {

void* za_malloc(std::uint64_t len, std::uint64_t alignment)
{
    // Only powers of two give aligned results; the distance byte holds at most 128 for them.
    std::uint64_t const a = alignment == 0 ? 1 : alignment;
    if ((a & (a - 1)) != 0 || a > 128) return nullptr;
    if (len > ~std::uint64_t{0} - a) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(len + a));
    if (!block) return nullptr;
    std::uint64_t const offset = a - reinterpret_cast<std::uintptr_t>(block) % a;  // 1 .. a
    unsigned char* p = block + offset;
    p[-1] = static_cast<unsigned char>(offset);
    return p;
}

void za_free(void* p)
{
    if (!p) return;
    auto* q = static_cast<unsigned char*>(p);
    std::free(q - q[-1]);
}

namespace internal {

namespace {

std::string size_text(std::uint64_t bytes)
{
    double v = static_cast<double>(bytes) / 1024.0;
    char const units[] = {'K', 'M', 'G', 'T'};
    int u = 0;
    while (!(v < 1024.0) && u < 3) {
        v /= 1024.0;
        ++u;
    }
    char const* fmt = dgettext("zelv_core", "无法分配 %1$.1f %2$ciB 大小的内存");
    int const n = std::snprintf(nullptr, 0, fmt, v, units[u]);
    if (n < 0) return fmt;
    std::string out(static_cast<std::size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, fmt, v, units[u]);
    return out;
}

}  // namespace

insufficient_memory::insufficient_memory(std::uint64_t bytes) : msg_(size_text(bytes)) {}

bool beyond_physical_memory(std::uint64_t bytes)
{
    // Asked once: the query is a system call, and cells and strings are made by the million.
    static const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
    if (std::size_t const bound = block_memory_bound(); bound != 0 && bytes > bound) return true;
    return pages > 0 && page > 0 && bytes / static_cast<std::uint64_t>(page) > static_cast<std::uint64_t>(pages);
}

oversized_request::oversized_request() : msg_(size_text(~std::uint64_t{0})) {}

namespace {

// The library's own texts are plain ASCII ("std::bad_alloc", "vector::reserve", "stod");
// messages of this system that ride on the same types are translated texts.
bool ascii_text(const char* text)
{
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80) return false;
    return true;
}

}  // namespace

std::string error_text(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        if (dynamic_cast<const insufficient_memory*>(&e) || dynamic_cast<const oversized_request*>(&e)) return e.what();
        return dgettext("zelv_core", "内存不足。");
    }
    if (dynamic_cast<const std::length_error*>(&e) && ascii_text(e.what())) return dgettext("zelv_core", "内存不足。");
    if (dynamic_cast<const std::out_of_range*>(&e) && ascii_text(e.what()))
        return dgettext("zelv_core", "内部错误：访问超出了数据的范围。");
    return e.what();
}

}  // namespace internal
}  // namespace zelv

extern "C" {
void* za_malloc(std::uint64_t len, std::uint64_t alignment) { return zelv::za_malloc(len, alignment); }
void za_free(void* p) { zelv::za_free(p); }
}

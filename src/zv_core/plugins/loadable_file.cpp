// The file checks made before a shared object is opened by path.
#include <zelvara/zv_core/loadable_file.hpp>

#include <elf.h>
#include <fcntl.h>
#include <libintl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "format_text.hpp"

namespace zelv {

namespace {

#if defined(__x86_64__)
constexpr int k_machine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int k_machine = EM_AARCH64;
#elif defined(__i386__)
constexpr int k_machine = EM_386;
#elif defined(__riscv)
constexpr int k_machine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr int k_machine = EM_PPC64;
#elif defined(__s390x__)
constexpr int k_machine = EM_S390;
#else
constexpr int k_machine = -1;  // not checked: the loader tells
#endif

constexpr unsigned char k_class = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char k_data = ELFDATA2LSB;
#else
constexpr unsigned char k_data = ELFDATA2MSB;
#endif

// Whether count entries of size bytes from offset lie within a file of file_size bytes.
bool table_fits(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t file_size)
{
    if (offset > file_size) return false;
    return count == 0 || size == 0 || count <= (file_size - offset) / size;
}

bool read_at(int fd, void* out, std::size_t n, std::uint64_t offset)
{
    auto* p = static_cast<char*>(out);
    while (n > 0) {
        const ssize_t got = pread(fd, p, n, static_cast<off_t>(offset));
        if (got <= 0) return false;
        p += got;
        n -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Whether the headers of an open file of file_size bytes fit it and this machine. The section
// table is not looked at: the loader never reads it.
bool sound_object(int fd, std::uint64_t file_size)
{
    ElfW(Ehdr) header;
    if (file_size < sizeof header || !read_at(fd, &header, sizeof header, 0)) return false;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != k_class ||
        header.e_ident[EI_DATA] != k_data || header.e_ident[EI_VERSION] != EV_CURRENT ||
        header.e_type != ET_DYN || (k_machine >= 0 && header.e_machine != k_machine))
        return false;
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(ElfW(Phdr)) ||
        !table_fits(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)), file_size))
        return false;
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!read_at(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), header.e_phoff)) return false;
    for (const auto& s : segments)
        if (!table_fits(s.p_offset, s.p_filesz, 1, file_size)) return false;
    return true;
}

}  // namespace

std::string unloadable_file_reason(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    bool sound = true;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) sound = sound_object(fd, static_cast<std::uint64_t>(st.st_size));
    close(fd);
    if (sound) return {};
    return internal::format_text(dgettext("zelv_core", "%s: 文件不完整或不是本机的共享库"), path.c_str());
}

}  // namespace zelv

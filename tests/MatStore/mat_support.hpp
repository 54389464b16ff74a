/*
 * Builds MAT files byte by byte and runs a Python script over files on disk, so tests can check
 * the store against damaged input and a second reader. Crafted files nest: flags, dims and other
 * elements are concatenated into a body, matrix wraps it, and header goes in front. Files live in
 * a Scratch folder, which must outlive every use of its paths.
 */
#pragma once
// Scratch files, crafted MAT bytes and the peer reader for the MAT-file tests.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/MatStore/mat_store.hpp>

namespace mat_test {

struct destroy {
    void operator()(zxArray* a) const { zxDestroyArray(a); }
};
using owned = std::unique_ptr<zxArray, destroy>;

// A folder removed with everything in it at the end of the test.
struct Scratch {
    std::filesystem::path dir;
    Scratch()
    {
        // A writable array, because mkdtemp replaces the X's in place.
        char tmpl[] = "/tmp/matstore_XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~Scratch() { std::filesystem::remove_all(dir); }
    std::string file(const std::string& name) const { return (dir / name).string(); }
};

inline std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes can be read back at
    // once.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Little-endian pieces of crafted files.
inline std::string u32(std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
inline std::string pad(std::string s)
{
    // Rounds up to a multiple of 8: 5 bytes become 8, while 0 and 8 stay as they are.
    s.resize((s.size() + 7) / 8 * 8, '\0');
    return s;
}
// The size word counts the data without its padding: 3 bytes give a count of 3 but a 16-byte
// element.
inline std::string element(std::uint32_t type, const std::string& data) { return u32(type) + u32(data.size()) + pad(data); }
inline std::string header(std::uint16_t version = 0x0100)
{
    // 116 text bytes, 8 zero bytes (no subsystem offset), version and endian mark make 128.
    std::string h(116, ' ');
    h += std::string(8, '\0');
    h += std::string(reinterpret_cast<const char*>(&version), 2);
    return h + "IM";
}
inline std::string flags(int cls, std::uint8_t fl = 0, std::uint32_t nzmax = 0)
{
    std::string f(4, '\0');
    f[0] = static_cast<char>(cls);
    f[1] = static_cast<char>(fl);
    return element(6, f + u32(nzmax));
}
inline std::string dims(std::vector<std::uint32_t> d)
{
    std::string s;
    for (std::uint32_t v : d) s += u32(v);
    return element(5, s);
}
inline std::string matrix(const std::string& body) { return element(14, body); }
inline std::string deflate_bytes(const std::string& in)
{
    uLongf n = compressBound(in.size());
    std::string out(n, '\0');
    // n goes in as the buffer's capacity and comes back as the compressed length, hence the
    // resize.
    compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(in.data()), in.size(), 6);
    out.resize(n);
    return out;
}

// Output of the peer's reader on a script given the file as sys.argv[1].
inline std::string peer(const std::string& script, const std::string& path)
{
    const std::string py = std::filesystem::path(path).parent_path() / "peer.py";
    std::ofstream(py) << script;
    // Python's errors join the output, so a failing script shows up in the compared text.
    const std::string cmd = "/usr/bin/python3 " + py + " " + path + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p.get())) out.append(buf, n);
    return out;
}

}  // namespace mat_test

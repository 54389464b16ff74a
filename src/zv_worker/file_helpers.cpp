#include <zelvara/zv_worker/file_helpers.hpp>

#include <boost/filesystem/operations.hpp>

#include <iconv.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace zelv {
namespace {

bool in(unsigned char b, unsigned char lo, unsigned char hi)
{
    return b >= lo && b <= hi;
}

bool read_whole_file(const char* path, std::vector<char>& data)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return false;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0)
        return false;
    file.seekg(0, std::ios::beg);
    data.resize(static_cast<size_t>(size));
    if (size > 0 && !file.read(data.data(), size))
        return false;
    return true;
}

}  // namespace

std::string gbk_to_utf8(const char* text)
{
    iconv_t cd = iconv_open("UTF-8//TRANSLIT//IGNORE", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return text;
    size_t in_left = std::strlen(text);
    std::vector<char> out(in_left * 2 + 1, '\0');
    char* in_ptr = const_cast<char*>(text);
    char* out_ptr = out.data();
    size_t out_left = out.size() - 1;
    while (in_left > 0) {
        if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1))
            break;
    }
    iconv_close(cd);
    return std::string(out.data());
}

std::string utf8_to_ansi(const std::string& text)
{
    return text;
}

std::string ansi_to_utf8(const std::string& text)
{
    return text;
}

bool is_utf8_text(const void* data, long length)
{
    const auto* p = static_cast<const unsigned char*>(data);
    long i = 0;
    while (i < length) {
        const unsigned char b = p[i];
        long trail;
        if (b < 0x80)
            trail = 0;
        else if (in(b, 0xC0, 0xDF))
            trail = 1;
        else if (in(b, 0xE0, 0xEF))
            trail = 2;
        else if (in(b, 0xF0, 0xF4))
            trail = 3;
        else
            return false;
        // A sequence cut off by the end of the buffer counts as valid.
        if (i + trail >= length)
            return true;
        for (long k = 1; k <= trail; ++k)
            if (!in(p[i + k], 0x80, 0xBF))
                return false;
        i += trail + 1;
    }
    return true;
}

bool is_gbk_text(const void* data, long length)
{
    const auto* p = static_cast<const unsigned char*>(data);
    bool trail_due = false;
    for (long i = 0; i < length; ++i) {
        const unsigned char b = p[i];
        if (trail_due) {
            if (!in(b, 0x40, 0xFE))
                return false;
            trail_due = false;
        } else if (b >= 0x80) {
            if (b == 0x80 || b == 0xFF)
                return false;
            trail_due = true;
        }
    }
    return !trail_due;
}

bool is_utf8_file(const char* path)
{
    std::vector<char> data;
    return read_whole_file(path, data) && is_utf8_text(data.data(), static_cast<long>(data.size()));
}

bool is_gbk_file(const char* path)
{
    std::vector<char> data;
    return read_whole_file(path, data) && is_gbk_text(data.data(), static_cast<long>(data.size()));
}

bool uexistfile(const std::string& path)
{
    std::ifstream file(path);
    return file.is_open();
}

bool uexistfile(const char* path)
{
    if (!path)
        throw std::logic_error("uexistfile: null path");
    return uexistfile(std::string(path));
}

void open_file(const std::string& name, std::ifstream& stream)
{
    stream.open(name);
}

std::ifstream& get_line(std::ifstream& stream, std::string& line)
{
    std::getline(stream, line);
    return stream;
}

std::ifstream& get_word(std::ifstream& stream, std::string& word)
{
    stream >> word;
    return stream;
}

int get_line_n(FILE* stream, char* buffer, int size)
{
    if (std::feof(stream))
        return 0;
    if (size < 1)
        return 1;
    std::memset(buffer, 0, static_cast<size_t>(size));
    int stored = 0;
    while (stored < size - 1) {
        const int c = std::fgetc(stream);
        if (c == EOF || c == '\n' || c == '\0')
            return 1;
        buffer[stored++] = static_cast<char>(c);
    }
    return 1;
}

std::string ugetcwd(void*)
{
    char buf[4096];
    if (!getcwd(buf, sizeof buf))
        throw std::logic_error("ugetcwd: the working directory cannot be read");
    return buf;
}

int uchdir(const char* path)
{
    return chdir(path);
}

int uchdir(const boost::filesystem::path& path)
{
    return chdir(path.c_str());
}

std::string ugethomedir()
{
    // Unset counts as empty: the callers then run on their defaults and save nothing there.
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

bool ugetfullpath(const boost::filesystem::path& path, std::string& out)
{
    out = boost::filesystem::absolute(path).string();
    return true;
}

bool uisdir(const boost::filesystem::path& path)
{
    return boost::filesystem::is_directory(path);
}

std::string file_extension(const boost::filesystem::path& path)
{
    return path.extension().string();
}

std::string file_basename(const boost::filesystem::path& path)
{
    return path.stem().string();
}

std::string file_path(const boost::filesystem::path& path)
{
    return path.parent_path().string();
}

void findfile(const std::string&, std::vector<std::string>&, bool)
{
    std::cerr << "findfile: for windows only." << std::endl;
}

void findfile(const std::string& folder, std::vector<std::string>& list)
{
    findfile(folder, list, false);
}

// Without a home folder there is none: nothing is saved rather than saved under the root folder.
std::string user_config_dir()
{
    const std::string home = ugethomedir();
    return home.empty() ? std::string() : home + "/.config/zelvara";
}

std::string user_cache_dir()
{
    const std::string home = ugethomedir();
    return home.empty() ? std::string() : home + "/.cache/zelvara";
}

}  // namespace zelv

#pragma once
// Text encodings (UTF-8, GBK), file reading helpers, path parts and the per-user folders.

#include <boost/filesystem/path.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace zelv {

std::string gbk_to_utf8(const char* text);
std::string utf8_to_ansi(const std::string& text);
std::string ansi_to_utf8(const std::string& text);
bool is_utf8_text(const void* data, long length);
bool is_gbk_text(const void* data, long length);
bool is_utf8_file(const char* path);
bool is_gbk_file(const char* path);

bool uexistfile(const std::string& path);
bool uexistfile(const char* path);
void open_file(const std::string& name, std::ifstream& stream);
std::ifstream& get_line(std::ifstream& stream, std::string& line);
std::ifstream& get_word(std::ifstream& stream, std::string& word);
// 1 when a line (possibly cut at size-1 bytes) was read, 0 at the end of the stream.
int get_line_n(FILE* stream, char* buffer, int size);

std::string ugetcwd(void* unused);
int uchdir(const char* path);
int uchdir(const boost::filesystem::path& path);
// HOME; empty when it is not set.
std::string ugethomedir();
bool ugetfullpath(const boost::filesystem::path& path, std::string& out);
bool uisdir(const boost::filesystem::path& path);
std::string file_extension(const boost::filesystem::path& path);
std::string file_basename(const boost::filesystem::path& path);
std::string file_path(const boost::filesystem::path& path);
void findfile(const std::string& folder, std::vector<std::string>& list, bool flag);
void findfile(const std::string& folder, std::vector<std::string>& list);

std::string user_config_dir();
std::string user_cache_dir();

}  // namespace zelv

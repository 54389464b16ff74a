// Stands in for a builtin library in the aggregator's tests: says on standard error, under the
// file name it was opened by, when it is opened and when it is closed.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace {

const char* own_file_name()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&own_file_name), &info) || !info.dli_fname)
        return "?";
    const char* slash = std::strrchr(info.dli_fname, '/');
    return slash ? slash + 1 : info.dli_fname;
}

struct announcer {
    announcer() { std::fprintf(stderr, "opened %s\n", own_file_name()); }
    ~announcer() { std::fprintf(stderr, "closed %s\n", own_file_name()); }
} const announce;

}  // namespace

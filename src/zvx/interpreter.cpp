// Calls back into the interpreter, output to the command window, kernel queries and the root.
#include "handle_access.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/program_file.hpp>

using namespace zelv;
using namespace zelv::zvx;

namespace {

using inputs_t = std::vector<std::shared_ptr<const za_obj>>;
using outputs_t = std::vector<std::shared_ptr<za_obj>>;

// True once the kernel has answered key with an entry; not asked again after that.
bool kernel_answers(const char* key, bool& known)
{
    // A miss is not remembered: the kernel is asked again on the next call, so an entry that
    // appears later is still found.
    if (!known) {
        const auto* cell = static_cast<const builtin_function*>(global::F2KQuery_fwd(key, nullptr));
        // A null answer and a pointer to an empty entry both count as no answer.
        known = cell && *cell;
    }
    return known;
}

bool has_feval()
{
    static bool known = false;
    return kernel_answers("feval_ptr", known);
}

bool has_eval()
{
    static bool known = false;
    return kernel_answers("eval_ptr", known);
}

std::shared_ptr<const za_obj> text_value(const char* text) { return std::make_shared<za_obj>(text); }

bool optional_placeholder(const za_obj& v)
{
    // Tests the low bit of the void flag, which tells the slot call_function prepares for nlhs 0
    // from an ordinary void.
    return v.type() == ZA_VOID && v.has_payload() && (v.payload<za_void_flag>() & 1);
}

// Runs call as the body of a try block of the interpreter, so that its errors come back as
// exceptions without being reported on the way; directly when the kernel offers no such scope.
// 1 on an error of the call or a stopped evaluation.
template <class Call> int run_quietly(Call call, const outputs_t& out)
{
    // Tells whether the kernel ran work. If it did not know the key, ran stays false and work runs
    // directly; without the flag the call could run twice or not at all.
    bool ran = false;
    auto work = [&] {
        ran = true;
        call();
    };
    try {
        // The captureless lambda converts to a plain function pointer, and the record carries the
        // address of work, a local that outlives the query.
        try_scope_call_record record{[](void* w) { (*static_cast<decltype(work)*>(w))(); }, &work};
        global::F2KQuery_fwd("call_in_try_scope", &record);
        if (!ran) work();
    } catch (const std::exception&) {
        return 1;
    }
    // A stopped evaluation may throw nothing and leave a ZA_ERROR value in the first output, so
    // that slot is checked as well.
    return !out.empty() && out[0] && out[0]->type() == ZA_ERROR ? 1 : 0;
}

int run_feval(inputs_t& in, outputs_t& out)
{
    return run_quietly([&] { zelv::feval(in, out); }, out);
}

// The function value, a name text or a handle, goes in as input 0 and the arguments follow it. On
// failure plhs is left untouched.
int call_function(int nlhs, zxArray* plhs[], int nrhs, const zxArray* prhs[], std::shared_ptr<const za_obj> fn)
{
    if (!has_feval()) return 1;
    inputs_t in;
    in.reserve(static_cast<std::size_t>(nrhs) + 1);
    in.push_back(std::move(fn));
    for (int i = 0; i < nrhs; ++i) in.push_back(std::make_shared<za_obj>(*obj(prhs[i])));
    outputs_t out;
    if (nlhs > 0) {
        for (int j = 0; j < nlhs; ++j) out.push_back(za_obj::make_void(0));
    } else {
        // With nlhs 0 one flagged slot is still passed, so a result can come back. If it was
        // filled, it goes to plhs[0], so a non-null plhs needs room for one handle even then;
        // otherwise plhs[0] keeps its old content.
        out.push_back(za_obj::make_void(1));
    }
    if (run_feval(in, out) != 0) return 1;
    if (!plhs) return 0;
    if (nlhs > 0) {
        for (int j = 0; j < nlhs; ++j) plhs[j] = handle(new za_obj(*out[j]));
    } else if (!optional_placeholder(*out[0])) {
        plhs[0] = handle(new za_obj(*out[0]));
    }
    return 0;
}

constexpr long k_stdout_limit = 1048576;

}  // namespace

extern "C" {

int zxCallZelvara(int nlhs, zxArray* plhs[], int nrhs, const zxArray* prhs[], const char* name)
{
    return call_function(nlhs, plhs, nrhs, prhs, text_value(name));
}

int zxCallZelvaraF(int nlhs, zxArray* plhs[], int nrhs, const zxArray* prhs[], const zxArray* function)
{
    return call_function(nlhs, plhs, nrhs, prhs, std::make_shared<za_obj>(*obj(function)));
}

int zxEvalString(const char* text)
{
    if (!has_eval()) return 1;
    // The slot serves only the error check in run_quietly; its value is dropped.
    outputs_t out{za_obj::make_void(0)};
    const std::string source(text);
    return run_quietly([&] { zelv::eval(source, out); }, out);
}

int zxEvalIn(const char* workspace, const char* text, zxArray** result)
{
    if (!has_feval()) return 1;
    // Runs evalin as a named function through feval, which is why feval and not eval must be
    // available. The result pointer is written only on success.
    inputs_t in{text_value("evalin"), text_value(workspace), text_value(text)};
    outputs_t out{za_obj::make_void(0)};
    if (run_feval(in, out) != 0) return 1;
    *result = handle(new za_obj(*out[0]));
    return 0;
}

int zxPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int measured = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (measured < 0) {
        va_end(again);
        return measured;
    }
    std::vector<char> buffer(static_cast<std::size_t>(measured) + 1);
    const int written = std::vsnprintf(buffer.data(), buffer.size(), format, again);
    va_end(again);
    write_to_cout_flush(std::string(buffer.data()));
    return written;
}

void zxArrayToStdout(const zxArray* a, int width)
{
    std::string text = internal::obj2str(*obj(a), width);
    // The limit applies to the text alone: the 8-byte marker is added after the cut, giving at
    // most 1048584 bytes.
    if (static_cast<long>(text.size()) > k_stdout_limit) {
        text.resize(static_cast<std::size_t>(k_stdout_limit));
        text += "\n\n  ...\n";
    }
    std::cout << text << std::flush;
}

std::int64_t zxArrayToCStr(const zxArray* a, int width, int reuse, char* buffer, std::int64_t buflen)
{
    static std::string kept;
    // With reuse nonzero, a and width are ignored and the text of the last conversion is served
    // again. A caller can thus ask for the length with a null buffer, then fetch the text without
    // converting twice.
    if (reuse == 0) kept = internal::obj2str(*obj(a), width);
    const auto len = static_cast<std::int64_t>(kept.size());
    if (!buffer) return len;
    // A text of 5 bytes needs buflen 6 to fit with its NUL. With buflen 5 the bytes are copied
    // without a terminator and 5 is returned, so a result equal to buflen means no NUL was
    // written.
    if (len < buflen) {
        std::memcpy(buffer, kept.c_str(), kept.size() + 1);
        return len;
    }
    if (buflen > 0) std::memcpy(buffer, kept.data(), static_cast<std::size_t>(buflen));
    return buflen;
}

void* zxK2FQuery(const char* key, void* arg) { return global::K2FQuery_fwd(key, arg); }

void* zxF2KQuery(const char* key, void* arg) { return global::F2KQuery_fwd(key, arg); }

// The folder above the one holding the running program, found once.
const char* zxGetZelvaraRoot()
{
    static const std::string root = [] {
        const std::string& program = zelv::program_file();
        const auto last = program.find_last_of("/\\");
        // A separator at position 0 has nothing before it, and last - 1 would wrap around. For
        // "/opt/zv/bin/zelvara" last is 11 and second is 7, which gives "/opt/zv"; with fewer than
        // two separators the root is empty.
        if (last == std::string::npos || last == 0) return std::string();
        const auto second = program.find_last_of("/\\", last - 1);
        return second == std::string::npos ? std::string() : program.substr(0, second);
    }();
    return root.c_str();
}

}  // extern "C"

/*
 * Makes argument values for builtins, calls the builtins by registered name and records what they
 * send to the kernel. A test builds inputs with the small makers and passes them to call or
 * failure, which look the builtin up, hand it fresh output slots and give back the first result or
 * the exception text. The kernel hooks are plain functions that find their capture through one
 * shared pointer, so only one capture may live at a time. A scratch folder changes the current
 * folder of the whole process, so relative paths resolve inside it until it is destroyed.
 */
#pragma once
// Values, calls of registered builtins and a capture of the kernel's streams and channels.
#include <cstdlib>
#include <complex>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace fs_test {

using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;

inline value num(double v) { return std::make_shared<const za_obj>(za_obj(v)); }
template <class T> value scalar(T v) { return std::make_shared<const za_obj>(za_obj(v)); }
inline value chars(const std::string& s) { return std::make_shared<const za_obj>(za_obj(s.c_str(), zelv::ZA_CHAR)); }
// A char row that may hold NUL bytes.
inline value bytes(const std::string& s) {
    // The length comes from the string's size, so "a\0b" stays three bytes; chars() passes only a
    // C string, which has no length beyond its first NUL.
    return std::make_shared<const za_obj>(za_obj(s.data(), 1, static_cast<long>(s.size())));
}
inline value str(const std::string& s) { return std::make_shared<const za_obj>(za_obj(s)); }
inline value strs(long rows, long cols, std::vector<std::string> v) {
    return std::make_shared<const za_obj>(za_obj(v, rows, cols));
}
template <class T> value mat(long rows, long cols, std::initializer_list<T> v) {
    return za_obj::make_matrix<T>(rows, cols, v);
}
// Both dimensions matter although neither shape holds an element: the codec tests send nothing for
// 1x0 but expect 0x0 to be refused.
inline value empty_double(long rows, long cols) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, new zelv::matrix<double>(rows, cols)));
}
inline value logical(bool b) { return std::make_shared<const za_obj>(za_obj(b)); }

// Everything the builtins send to the kernel while a capture is alive.
struct capture {
    std::string out, err;
    std::map<int, std::string> channels;
    std::vector<std::string> queries;
    std::string doc_name;

    // A function-local static lets this header hold the pointer without a separate definition; it
    // is null while no capture is alive.
    static capture*& current() {
        static capture* c = nullptr;
        return c;
    }
    static void* f2k(const std::string& key, void* arg) {
        capture* c = current();
        if (!c) return nullptr;
        // Both hooks add to the same list, so queries keeps the order of calls across the two
        // directions.
        c->queries.push_back(key);
        if (key == "write_to_cout") c->out += *static_cast<std::string*>(arg);
        else if (key == "write_to_cerr") c->err += *static_cast<std::string*>(arg);
        else if (key == "write_io_flush") {
            auto* rec = static_cast<zelv::stream_write_record*>(arg);
            // Text is appended per stream number, so several flushes to one stream read as one
            // text.
            c->channels[*rec->stream] += *rec->text;
        }
        // The caller gets an address, so the answer must outlive this call; it only says that the
        // query was answered.
        static int ok = 1;
        return &ok;
    }
    static void* k2f(const std::string& key, void* arg) {
        capture* c = current();
        if (!c) return nullptr;
        c->queries.push_back(key);
        if (key == "doc") c->doc_name = static_cast<const char*>(arg);
        if (key == "window_width") {
            // A fixed width keeps layout that depends on the window the same on every machine.
            static std::int32_t w = 80;
            return &w;
        }
        static int ok = 1;
        return &ok;
    }
    capture() {
        // Set before the hooks are installed, so that the first query already finds this capture.
        current() = this;
        zelv::global::set_core_query_function(&f2k, &k2f);
    }
    ~capture() {
        current() = nullptr;
        // The hooks are cleared, not put back to earlier ones, so an inner capture would leave an
        // outer one deaf.
        zelv::global::set_core_query_function(nullptr, nullptr);
    }
};

// One output slot: the no-result placeholder unless a result is requested.
inline std::vector<std::shared_ptr<za_obj>> slots(std::size_t n, bool requested) {
    std::vector<std::shared_ptr<za_obj>> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(requested ? std::make_shared<za_obj>() : za_obj::make_void(1));
    return out;
}

inline std::shared_ptr<za_obj> call(const char* name, std::vector<value> in, std::size_t n = 1) {
    // n must be at least 1, since out[0] is returned; results in further slots are dropped. An
    // exception passes through to the test.
    auto out = slots(n, true);
    zelv::lookup_builtin_function(name)(in, out);
    return out[0];
}

// The message of the exception a call raises, or "" when it raises none.
inline std::string failure(const char* name, std::vector<value> in, std::size_t outputs = 1, bool requested = false) {
    auto out = slots(outputs, requested);
    try {
        // The lookup is inside the try as well, so a standard exception it raises is also returned
        // as the message.
        zelv::lookup_builtin_function(name)(in, out);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// A scratch folder that is the current folder while the test runs.
class scratch {
public:
    explicit scratch(const char* base = nullptr) {
        std::string tmpl = std::string(base ? base : std::filesystem::temp_directory_path().c_str()) + "/zvfs.XXXXXX";
        // mkdtemp replaces the six X characters in place, which is why it gets the string's own
        // writable buffer.
        root_ = mkdtemp(tmpl.data());
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(root_);
    }
    ~scratch() {
        // Leaves the folder before deleting it; the error code overload keeps a failed removal
        // from throwing out of the destructor.
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }
    void file(const std::string& rel, const std::string& text = "x") {
        // An ofstream creates no folders, so for "a/b.txt" the folder "a" has to exist first.
        std::filesystem::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }
    void folder(const std::string& rel) { std::filesystem::create_directories(root_ / rel); }
    // The target is stored as written: a relative one resolves from the folder of the link, and it
    // need not exist.
    void link(const std::string& target, const std::string& rel) { std::filesystem::create_symlink(target, root_ / rel); }

private:
    std::filesystem::path root_, old_;
};

inline std::string text_of(const std::shared_ptr<za_obj>& v) { return v->as_string(); }

}  // namespace fs_test

#pragma once
// One function value called again and again with the same number of arguments and results, as
// the per-element builtins call theirs: the call (its node, argument nodes and output slots) is
// set up once, and each run only binds the new argument values. A run behaves as feval of the
// function with those arguments and that many results does.
//
// Header only: a library that does not link the interpreter reaches the call through the
// interpreter's export key, and falls back to zelv::feval where no interpreter answers it.

#include <zelvara/zv_worker/query_registry.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace zelv {

class za_obj;

// The operations behind repeated_call; the handler of the export key points its slot at them.
struct repeated_call_ops {
    // A call of `function` (a handle, or a function name as text) in the running frame with
    // nargs arguments for nargout results (0: a statement call, whose one result is not kept).
    // Throws the message feval gives for a function it cannot call.
    void* (*open)(const std::shared_ptr<const za_obj>& function, std::size_t nargs, int nargout);
    // args[first ...] are the nargs argument values; each becomes a value object of the call's
    // own sharing the payload, so the callee never holds one of the caller's objects.
    // results[k] for k < nargout receive the results; for nargout 0 results[0] receives the
    // value when the call gave one and keeps what it held otherwise. False when the call failed
    // (reported where it arose): results[0] holds the error value (code 0) then.
    bool (*run)(void* site, const std::vector<std::shared_ptr<const za_obj>>& args, std::size_t first,
                std::vector<std::shared_ptr<za_obj>>& results);
    void (*close)(void* site);
    // A run on real double scalars (nargs of them at args) whose one result is a real double
    // scalar, made without values when the function's body allows it: true with `result` set
    // (what run would give as a double scalar), false with nothing done (run then makes the call).
    bool (*run_doubles)(void* site, const double* args, double& result);
};

inline constexpr const char* repeated_call_key = "repeated_call_ops";

class repeated_call {
public:
    // Not set up (available() false) when no interpreter answers the export key.
    repeated_call(const std::shared_ptr<const za_obj>& function, std::size_t nargs, int nargout) {
        void* slot = nullptr;
        if (export_function f = get_export_function(repeated_call_key); f && f(nullptr, slot) && slot) {
            ops_ = static_cast<const repeated_call_ops*>(slot);
            site_ = ops_->open(function, nargs, nargout);
        }
    }
    repeated_call(const repeated_call&) = delete;
    repeated_call& operator=(const repeated_call&) = delete;
    ~repeated_call() {
        if (site_) ops_->close(site_);
    }

    bool available() const { return site_ != nullptr; }
    bool run(const std::vector<std::shared_ptr<const za_obj>>& args, std::size_t first,
             std::vector<std::shared_ptr<za_obj>>& results) {
        return ops_->run(site_, args, first, results);
    }
    bool run_doubles(const double* args, double& result) { return ops_->run_doubles(site_, args, result); }

private:
    const repeated_call_ops* ops_ = nullptr;
    void* site_ = nullptr;
};

}  // namespace zelv

#pragma once
// A thread's own object, made on the thread's first use and destroyed at its exit, reached
// through a plain pointer in the static TLS block: one load a use, where a thread_local object
// with a constructor or destructor takes a TLS lookup call on every use.

namespace zelv {

// Tag: a type of the user's unnamed namespace, so that each use is one object a thread, kept in
// the one library that uses it.
template <class T, class Tag>
class thread_object {
public:
    [[gnu::always_inline]] static T& get() {
        T* kept = slot_;
        return kept ? *kept : make();
    }

private:
    [[gnu::noinline]] static T& make() {
        thread_local T object;
        slot_ = &object;
        return object;
    }

    static constinit inline thread_local __attribute__((tls_model("initial-exec"))) T* slot_ = nullptr;
};

}  // namespace zelv

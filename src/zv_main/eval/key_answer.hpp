#pragma once
// How a query key hands back its answer: copied into the caller's buffer when the caller passes
// one, else kept in the key's own storage and handed out by address.

namespace zelv {

// The answer is already in `stored`.
template <class T> bool answer(T& stored, void*& out) {
    if (out)
        *static_cast<T*>(out) = stored;
    else
        out = &stored;
    return true;
}

template <class T> bool answer(const T& value, T& stored, void*& out) {
    if (out) {
        *static_cast<T*>(out) = value;
        return true;
    }
    stored = value;
    out = &stored;
    return true;
}

}  // namespace zelv

// Values and format settings shared by the display tests.
#pragma once

#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <complex>
#include <initializer_list>
#include <string>
#include <vector>

namespace zv_test {

using zelv::za_obj;

// Sets the display format for one test and restores the previous one.
class format_scope {
public:
    format_scope(int mode, int spacing) : saved_(zelv::global::fmt_fl) {
        zelv::global::fmt_fl.mode = mode;
        zelv::global::fmt_fl.spacing = spacing;
    }
    ~format_scope() { zelv::global::fmt_fl = saved_; }

private:
    zelv::global::display_format saved_;
};

inline constexpr int loose = zelv::spacing_loose;
inline constexpr int compact = zelv::spacing_compact;

// An array of any dims filled in column-major order.
template <class T>
za_obj array(std::vector<long> dims, std::initializer_list<T> values) {
    auto* m = new zelv::matrix<T>(dims);
    long i = 0;
    for (const T& v : values) m->data()[i++] = v;
    return za_obj(zelv::matrix_elem_traits<T>::code, m);
}

template <class T>
za_obj row(std::initializer_list<T> values) {
    return array<T>({1, static_cast<long>(values.size())}, values);
}

inline za_obj chars(const char* text) { return za_obj(text, zelv::ZA_CHAR); }

}  // namespace zv_test

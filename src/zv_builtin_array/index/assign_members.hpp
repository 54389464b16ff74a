#pragma once
// The members of the dense type-pair table: for each target element type, the assignment of a
// value of each dense code 1-14. Each row is made in one of the assign_members_*.cpp files.
#include <array>
#include <complex>

#include <zelvara/zv_core/za_obj.hpp>

#include "assign_kernel.hpp"

namespace zelv::internal {

using member_fn = void (*)(za_obj&, const za_obj&, const array_subscript_state&, bool);

template <class T> struct member_row {
    static const std::array<member_fn, 14> members;
};

template <class T, class S>
void dense_member(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined) {
    matrix<T>& a = target.payload<matrix<T>>();
    if (p.is_deletion) {
        delete_elements(a, p, T{});
        return;
    }
    // The value in standard form: a sharing view when it already is contiguous.
    const matrix<S> v = value.payload<matrix<S>>().contiguous();
    assign_elements<T, S>(a, v, p, defined, T{});
}

template <class T> constexpr std::array<member_fn, 14> table_row() {
    return {&dense_member<T, signed char>,          &dense_member<T, short>,
            &dense_member<T, int>,                  &dense_member<T, long>,
            &dense_member<T, unsigned char>,        &dense_member<T, unsigned short>,
            &dense_member<T, unsigned int>,         &dense_member<T, unsigned long>,
            &dense_member<T, double>,               &dense_member<T, float>,
            &dense_member<T, std::complex<double>>, &dense_member<T, std::complex<float>>,
            &dense_member<T, char>,                 &dense_member<T, bool>};
}

#define ZV_ASSIGN_MEMBER_ROW(T) template <> const std::array<member_fn, 14> member_row<T>::members;
ZV_ASSIGN_MEMBER_ROW(signed char)
ZV_ASSIGN_MEMBER_ROW(short)
ZV_ASSIGN_MEMBER_ROW(int)
ZV_ASSIGN_MEMBER_ROW(long)
ZV_ASSIGN_MEMBER_ROW(unsigned char)
ZV_ASSIGN_MEMBER_ROW(unsigned short)
ZV_ASSIGN_MEMBER_ROW(unsigned int)
ZV_ASSIGN_MEMBER_ROW(unsigned long)
ZV_ASSIGN_MEMBER_ROW(double)
ZV_ASSIGN_MEMBER_ROW(float)
ZV_ASSIGN_MEMBER_ROW(std::complex<double>)
ZV_ASSIGN_MEMBER_ROW(std::complex<float>)
ZV_ASSIGN_MEMBER_ROW(char)
ZV_ASSIGN_MEMBER_ROW(bool)
#undef ZV_ASSIGN_MEMBER_ROW

// Defines the row of T; used once per type by the file that makes it.
#define ZV_ASSIGN_MEMBERS(T) template <> const std::array<member_fn, 14> member_row<T>::members = table_row<T>();

}  // namespace zelv::internal

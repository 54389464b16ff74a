/*
 * Builds and applies the transforms that carry an object point to window coordinates and back. The
 * builders supply single steps, multiply joins them with the right-hand factor acting first, and
 * project and unproject run the whole chain in either direction. Nothing here keeps state, so a
 * result depends on the arguments alone.
 */
#pragma once
// 4x4 matrices of the view: column-major (element [c * 4 + r]), applied to column vectors.
#include <array>
#include <cmath>

namespace zelv::graph::mat4 {

using Mat = std::array<double, 16>;
using Vec3 = std::array<double, 3>;
using Vec4 = std::array<double, 4>;

inline Mat identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// The product applies b first and then a to a column vector, so swapping the arguments changes the
// transform.
inline Mat multiply(const Mat& a, const Mat& b) {
    Mat m{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + r] * b[c * 4 + k];
            m[c * 4 + r] = s;
        }
    return m;
}

inline Vec4 transform(const Mat& m, const Vec4& v) {
    Vec4 out{};
    for (int r = 0; r < 4; ++r) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
    return out;
}

inline Mat transpose(const Mat& m) {
    Mat t{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) t[r * 4 + c] = m[c * 4 + r];
    return t;
}

// The offsets sit in the fourth column, so transform scales them by the vector's fourth component:
// a vector with 0 there is not moved.
inline Mat translation(double x, double y, double z) {
    Mat m = identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

inline Mat scaling(double x, double y, double z) {
    Mat m = identity();
    m[0] = x;
    m[5] = y;
    m[10] = z;
    return m;
}

// Gauss-Jordan with partial pivoting; false (and `out` untouched) for a singular matrix.
inline bool inverse(const Mat& m, Mat& out) {
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // The left half holds the matrix and the right half the identity; the row steps that
            // reduce the left half leave the inverse on the right.
            a[r][c] = m[c * 4 + r];
            a[r][c + 4] = r == c ? 1 : 0;
        }
    for (int c = 0; c < 4; ++c) {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::abs(a[r][c]) > std::abs(a[p][c])) p = r;
        // The negated test refuses a NaN pivot as well as a zero one.
        if (!(std::abs(a[p][c]) > 0)) return false;
        if (p != c)
            for (int k = 0; k < 8; ++k) std::swap(a[p][k], a[c][k]);
        const double d = a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c || a[r][c] == 0) continue;
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[c * 4 + r] = a[r][c + 4];
    return true;
}

// The orthographic projection of the box, as the fixed-function pipeline defines it.
inline Mat ortho(double left, double right, double bottom, double top, double nearZ, double farZ) {
    // Opposite sides must differ, or the divisions fail. With left 0 and right 10, m[0] is 0.2 and
    // m[12] is -1, so x = 10 lands on 1.
    Mat m{};
    m[0] = 2 / (right - left);
    m[5] = 2 / (top - bottom);
    m[10] = -2 / (farZ - nearZ);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(farZ + nearZ) / (farZ - nearZ);
    m[15] = 1;
    return m;
}

inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A zero vector gives NaN components, since its length is not tested.
inline Vec3 normalized(const Vec3& v) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / n, v[1] / n, v[2] / n};
}

// Rows s, u and -F: the camera looks along `forward` with `up` pointing up on screen.
inline Mat lookAtRotation(const Vec3& forward, const Vec3& up, Vec3* side = nullptr, Vec3* trueUp = nullptr) {
    const Vec3 s = normalized(cross(forward, normalized(up)));
    const Vec3 u = normalized(cross(s, forward));
    if (side) *side = s;
    if (trueUp) *trueUp = u;
    Mat m = identity();
    for (int c = 0; c < 3; ++c) {
        m[c * 4 + 0] = s[c];
        m[c * 4 + 1] = u[c];
        // Here forward is used as passed, so it must have unit length already; an up vector
        // parallel to it gives NaN rows.
        m[c * 4 + 2] = -forward[c];
    }
    return m;
}

// Window coordinates of an object point; false when it projects to infinity.
inline bool project(const Vec3& p, const Mat& modelView, const Mat& projection, const int viewport[4], Vec3& window) {
    Vec4 v = transform(projection, transform(modelView, {p[0], p[1], p[2], 1}));
    if (v[3] == 0) return false;
    for (int k = 0; k < 3; ++k) v[k] /= v[3];
    // The viewport is x, y, width, height. With x 0 and width 200, a normalised 0.5 gives 150;
    // depth goes from -1..1 to 0..1.
    window = {viewport[0] + viewport[2] * (v[0] + 1) / 2, viewport[1] + viewport[3] * (v[1] + 1) / 2, (v[2] + 1) / 2};
    return true;
}

inline bool unproject(const Vec3& window, const Mat& modelView, const Mat& projection, const int viewport[4],
                      Vec3& p) {
    Mat inv{};
    // The product has the same order as in project, so one inverse undoes both steps.
    if (!inverse(multiply(projection, modelView), inv)) return false;
    const Vec4 ndc = {(window[0] - viewport[0]) / viewport[2] * 2 - 1, (window[1] - viewport[1]) / viewport[3] * 2 - 1,
                      window[2] * 2 - 1, 1};
    const Vec4 v = transform(inv, ndc);
    if (v[3] == 0) return false;
    p = {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
    return true;
}

}  // namespace zelv::graph::mat4

#pragma once
// Operations on three-component points, for normals and angles of three-dimensional plots.
#include <cmath>

#include "objects/axes.hpp"

namespace zelv::graph {

inline Point3 makePoint3(double x, double y, double z) { return {x, y, z}; }
// b - a.
inline Point3 subtractPoint3(Point3 a, Point3 b) { return {b.x - a.x, b.y - a.y, b.z - a.z}; }
inline Point3 subtractPoint3Ref(const Point3& a, const Point3& b) { return subtractPoint3(a, b); }
// a - b.
inline Point3 differencePoint3(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point3 addPoint3(Point3 a, Point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline double dotPoint3(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Point3 vectorProductPoint3(Point3 a, Point3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Point3 dividePoint3(Point3 a, double s) { return {a.x / s, a.y / s, a.z / s}; }
inline double lengthPoint3(Point3 a) { return std::sqrt(dotPoint3(a, a)); }
// A point of length 0 stays as it is.
inline void normalizePoint3(Point3& a) {
    const double l = lengthPoint3(a);
    if (l != 0) a = dividePoint3(a, l);
}
inline bool equalPoint3(Point3 a, Point3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline double anglePoint3(Point3 a, Point3 b) { return std::acos(dotPoint3(a, b) / (lengthPoint3(b) * lengthPoint3(a))); }

// A callback that does nothing.
template <class... A> inline void noOp(A&&...) {}

}  // namespace zelv::graph

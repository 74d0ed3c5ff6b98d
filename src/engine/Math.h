/*
 * Supplies the small value types the engine computes with: scalar helpers, vectors, a rotation, a
 * colour and a box, all plain floats with no shared state. Short arithmetic is defined inline,
 * while Euler conversion, interpolation of rotations, box growth and text output are only
 * declared. Vector3 builds on Vector2 and Mathf, Quaternion turns vectors through Vector3::Cross,
 * and Bounds derives its corners from a centre and a full size. Because == has a tolerance it is
 * not transitive, so these values make poor hash or ordering keys.
 */
#pragma once
#include <cmath>
#include <string>

// Small single-precision math types of the engine stand-in. Equality of vectors, quaternions and
// colours is approximate, as game code written for the engine expects (a == b within ~1e-5).
namespace eng {

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.f;
constexpr float Rad2Deg = 180.f / PI;
// The smallest positive denormal float, not the rounding step near 1: adding it to an ordinary
// value changes nothing.
constexpr float Epsilon = 1.401298e-45f;
// A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
// At t = 1 the result is a + (b - a), which rounding can move off b: from 1e8 to 1 it yields 0.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is relative, a millionth of the larger magnitude: 1000 and 1000.0005 match (limit
// 0.001), but 0 and 1e-7 do not (limit 1e-13). The Epsilon floor is needed because the comparison
// is strict; without it, 0 would not match 0.
inline bool Approximately(float a, float b) {
    float m = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * m, Epsilon * 8.f);
}
// Wraps an angle in degrees into [0, 360).
float Repeat360(float deg);
}  // namespace Mathf

struct Vector2 {
    float x = 0.f, y = 0.f;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0.f, 0.f}; }
    static constexpr Vector2 one() { return {1.f, 1.f}; }
    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    // Compares squares to avoid the root: 1e-10 is 1e-5 squared. Near 1000 adjacent floats are
    // already about 6e-5 apart, so there the test is in effect exact. A NaN or infinite component
    // makes a vector unequal even to itself.
    bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }
};
inline Vector2 operator*(float s, const Vector2& v) { return v * s; }

struct Vector3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.f) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is taken; its y stays y (height) and
    // does not become z.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.f) {}
    static constexpr Vector3 zero() { return {0.f, 0.f, 0.f}; }
    static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
    static constexpr Vector3 forward() { return {0.f, 0.f, 1.f}; }
    static constexpr Vector3 back() { return {0.f, 0.f, -1.f}; }
    static constexpr Vector3 up() { return {0.f, 1.f, 0.f}; }
    static constexpr Vector3 down() { return {0.f, -1.f, 0.f}; }
    static constexpr Vector3 right() { return {1.f, 0.f, 0.f}; }
    static constexpr Vector3 left() { return {-1.f, 0.f, 0.f}; }

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Every index other than 0 and 1 selects z; nothing is range-checked.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Enough for comparing lengths without a root, provided the limit is squared too.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Defined here (as the other small operations are) so that per-frame callers inline them;
    // the arithmetic is the same, operation for operation.
    Vector3 normalized() const {
        float m = magnitude();
        // Vectors too short to have a dependable direction, and NaN lengths, give zero, so callers
        // cannot assume a unit result. (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
        if (m > 1e-5f) return *this / m;
        return zero();
    }
    // Explicit because it drops z.
    explicit operator Vector2() const { return {x, y}; }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Argument order sets the sign: Cross(up(), forward()) is right(), and swapping them gives
    // left(). Parallel inputs give zero.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside 0..1 extrapolates: from 10 to 20, t = 1.5 gives 25.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};
inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

// Rotation as a unit quaternion. Euler angles are degrees applied Z, then X, then Y (the engine's
// order), and read back in [0, 360).
struct Quaternion {
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0.f, 0.f, 0.f, 1.f}; }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, const Vector3& axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // Negating the vector part inverts only a unit quaternion; there is no division by the squared
    // length.
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; t is clamped to 0..1 and t = 1 gives b itself.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

    Vector3 eulerAngles() const;
    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // A quaternion with almost no length holds no rotation, so identity stands in and the
        // division below stays finite.
        if (m < 1e-12f) return identity();
        return {x / m, y / m, z / m, w / m};
    }
    // In a * b, b is applied first, then a. The product is not renormalized, so rounding drift
    // builds up over long chains.
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Needs a unit quaternion. For 90 degrees about y, u = (0, 0.707, 0) and w = 0.707; forward
    // gives t = (1.414, 0, 0), and the sum (0, 0, 1) + (1, 0, 0) + (0, 0, -1) is right().
    Vector3 operator*(const Vector3& v) const {
        // v' = v + 2w(u x v) + 2 u x (u x v), u the vector part.
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Same rotation (q and -q are the same rotation).
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.999999f || Dot(*this, o) < -0.999999f; }
    // For unit quaternions the dot is the cosine of half the angle between them, so the 0.999999
    // cutoff treats rotations less than about 0.16 degrees apart as equal.
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

struct Color {
    // A default colour is fully transparent, whereas the three-channel constructor makes an opaque
    // one.
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color blue() { return {0.f, 0.f, 1.f, 1.f}; }
    // Equals FromBytes(255, 235, 4), not pure (1, 1, 0).
    static constexpr Color yellow() { return {1.f, 0.92156863f, 0.015686275f, 1.f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }
    // From 0..255 channels.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // Channels are not clamped, so 510 becomes 2. Byte 128 becomes 0.50196, which does not
        // compare equal to the 0.5 of gray().
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Alpha is scaled along with the channels, and sums and differences include it too.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    bool operator==(const Color& o) const {
        // Alpha counts, so clear() and black() differ.
        float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }
};

// Axis-aligned box in world units (rendered bounds).
struct Bounds {
    Vector3 center;
    // Full edge lengths, not half. They must not be negative, or min() and max() trade places.
    Vector3 size;
    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& c, const Vector3& s) : center(c), size(s) {}
    Vector3 extents() const { return size * 0.5f; }
    // With centre 5 and size 4 on an axis, the box runs from 3 to 7.
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    bool Contains(const Vector3& p) const;
    void Encapsulate(const Vector3& p);
    void Encapsulate(const Bounds& b);
};

std::string ToString(const Vector3& v);
std::string ToString(const Quaternion& q);
std::string ToString(const Color& c);

}  // namespace eng

/*
 * Converts rotations between Euler angles, axis and angle, look directions and quaternions, blends
 * and compares them, and also grows bounding boxes and formats values as text. Angles go in and
 * out in degrees and are turned into radians inside. Euler and eulerAngles rely on the same Y * X
 * * Z order, so a change to one needs the matching change in the other. LookRotation builds three
 * right-angled axes and leaves the conversion to FromBasis.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cstdio>

namespace eng {

float Mathf::Repeat360(float deg) {
    // fmod keeps the sign of its input: -30 stays -30 here and becomes 330 on the next line.
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in a float; this keeps the
    // result below 360.
    if (r >= 360.f) r = 0.f;
    return r;
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // q = qY * qX * qZ, so a vector is turned about Z first, then X, then Y.
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    Quaternion qx{sx, 0.f, 0.f, cx}, qy{0.f, sy, 0.f, cy}, qz{0.f, 0.f, sz, cz};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, const Vector3& axis) {
    Vector3 n = axis.normalized();
    // A zero axis gives no direction to turn about, so the result is no rotation.
    if (n.sqrMagnitude() == 0.f) return identity();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

namespace {
// Expects unit axes at right angles. The branches pick a component of magnitude at least 0.5 to
// solve first, so `s`, four times that component, is at least 2 and the divisions stay stable.
// Identity has trace 3, giving s = 4 and w = 1; a half turn about X has trace -1 and takes the
// second branch, giving x = 1 and w = 0.
Quaternion FromBasis(const Vector3& X, const Vector3& Y, const Vector3& Z) {
    // Columns X, Y, Z of a rotation matrix.
    float m00 = X.x, m01 = Y.x, m02 = Z.x;
    float m10 = X.y, m11 = Y.y, m12 = Z.y;
    float m20 = X.z, m21 = Y.z, m22 = Z.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.f) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return q.normalized();
}
}  // namespace

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = forward.normalized();
    if (z.sqrMagnitude() == 0.f) return identity();
    Vector3 x = Vector3::Cross(up, z).normalized();
    if (x.sqrMagnitude() == 0.f) {
        // Forward parallel to up: any right-angle basis serves.
        x = Vector3::Cross(std::fabs(z.y) < 0.9f ? Vector3::up() : Vector3::right(), z).normalized();
    }
    // z and x are already unit length and perpendicular, so y needs no normalising. This also
    // means `up` need not be perpendicular to `forward`.
    Vector3 y = Vector3::Cross(z, x);
    return FromBasis(x, y, z);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps rounding from
    // pushing acos out of its domain. Both inputs should be unit length.
    float d = std::fmin(std::fabs(Dot(a, b)), 1.f);
    // The cut-off makes differences below about 0.16 degrees read as zero.
    return d > 0.999999f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    if (t >= 1.f) return b;
    if (t <= 0.f) return a;
    float d = Dot(a, b);
    Quaternion e = b;
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0.f) {
        d = -d;
        e = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa, wb;
    // Near d = 1 the sine of theta nears zero, and dividing by it would lose precision.
    if (d > 0.9995f) {
        // Nearly the same rotation: the straight blend, normalised below, is exact enough.
        wa = 1.f - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion{a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb}.normalized();
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix entries needed for the Y * X * Z decomposition.
    float m02 = 2.f * (q.x * q.z + q.w * q.y);
    float m12 = 2.f * (q.y * q.z - q.w * q.x);
    float m22 = 1.f - 2.f * (q.x * q.x + q.y * q.y);
    float m10 = 2.f * (q.x * q.y + q.w * q.z);
    float m11 = 1.f - 2.f * (q.x * q.x + q.z * q.z);
    float m00 = 1.f - 2.f * (q.y * q.y + q.z * q.z);
    float m20 = 2.f * (q.x * q.z - q.w * q.y);
    // Rounding can carry the value slightly past 1, where asin returns NaN.
    float sx = std::clamp(-m12, -1.f, 1.f);
    float ex = std::asin(sx), ey, ez;
    // Near the poles both arguments of these atan2 calls approach zero, leaving yaw and roll
    // undetermined.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        ey = std::atan2(-m20, m00);
        ez = 0.f;
    }
    // Angles come back in 0 up to 360, so a pitch of -10 reads as 350.
    return {Mathf::Repeat360(ex * Mathf::Rad2Deg), Mathf::Repeat360(ey * Mathf::Rad2Deg),
            Mathf::Repeat360(ez * Mathf::Rad2Deg)};
}

bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(const Vector3& p) {
    Vector3 lo = min(), hi = max();
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    // Centre and size are rebuilt from the corners: x from -1 to 1 grown to reach 5 gives centre 2
    // and size 6.
    center = (lo + hi) * 0.5f;
    size = hi - lo;
}

// The box is axis-aligned, so taking in two opposite corners covers all of it.
void Bounds::Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
}

std::string ToString(const Vector3& v) {
    char buf[96];
    // snprintf stops at the buffer's end, so very large components shorten the text instead of
    // overrunning it.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

std::string ToString(const Quaternion& q) {
    char buf[112];
    std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w);
    return buf;
}

std::string ToString(const Color& c) {
    char buf[112];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return buf;
}

}  // namespace eng

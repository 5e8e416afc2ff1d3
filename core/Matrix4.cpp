/*
 * Implements the row-major matrix declared in the header. Each builder fills an identity matrix
 * with one elementary transform, and PreMultiply replaces this matrix with that one times it, so
 * later builder calls act on a point after earlier ones. Inverse uses cofactor expansion, and Snap
 * cleans sine and cosine values so quarter turns come out exact.
 */
#include "core/Matrix4.h"

#include <cmath>
#include <cstring>

void Matrix4::Identity() {
    // The diagonal entries are indices 0, 5, 10 and 15, exactly the multiples of 5 below 16.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void Matrix4::Assign(const Matrix4& other) { std::memcpy(m, other.m, sizeof m); }

bool Matrix4::Equals(const Matrix4& other) const { return std::memcmp(m, other.m, sizeof m) == 0; }

// Entry (r, c) is row r of a times column c of b; with row-major storage that is the sum over k of
// a[r*4+k] * b[k*4+c].
Matrix4 Matrix4::Multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[r * 4 + k] * b.m[k * 4 + c];
            out.m[r * 4 + c] = sum;
        }
    return out;
}

// Multiply builds the product in a separate matrix, so reading this matrix during the product is
// not disturbed; Assign then copies the result over it.
void Matrix4::PreMultiply(const Matrix4& b) { Assign(Multiply(b, *this)); }

// Computes the adjugate, where each inv entry is a signed 3x3 cofactor already placed in
// transposed position, and then divides it by the determinant.
Matrix4& Matrix4::Inverse() {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The determinant is expanded along the first row, reusing the cofactors just computed for
    // column 0 of the inverse.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exactly zero determinant leaves the matrix unchanged; a near-zero one is still
    // inverted.
    if (det == 0.0f) return *this;
    float f = 1.0f / det;
    for (int i = 0; i < 16; ++i) m[i] = inv[i] * f;
    return *this;
}

// Uses only the top three rows and adds the translation column, treating the point's w as 1 with
// no perspective divide.
Vector3 Matrix4::TransformPoint(const Vector3& p) const {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

Vector4 Matrix4::TransformVector4(const Vector4& v) const {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * v.w, m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7] * v.w,
            m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11] * v.w,
            m[12] * v.x + m[13] * v.y + m[14] * v.z + m[15] * v.w};
}

// Offsets go in the last column; for example Translate(5, 0, 0) on an identity matrix maps (1, 2,
// 3) to (6, 2, 3).
Matrix4& Matrix4::Translate(float x, float y, float z) {
    Matrix4 b;
    b.m[3] = x;
    b.m[7] = y;
    b.m[11] = z;
    PreMultiply(b);
    return *this;
}

Matrix4& Matrix4::Scale(float x, float y, float z) {
    Matrix4 b;
    b.m[0] = x;
    b.m[5] = y;
    b.m[10] = z;
    PreMultiply(b);
    return *this;
}

// With c at m[0] and s at m[1], a point maps to (c*x + s*y, -s*x + c*y); at pi/2 the snapped
// values turn (1, 0) into (0, -1).
Matrix4& Matrix4::RotateZ(float radians) {
    float s = Snap(std::sin(radians)), c = Snap(std::cos(radians));
    Matrix4 b;
    b.m[0] = c;
    b.m[1] = s;
    b.m[4] = -s;
    b.m[5] = c;
    PreMultiply(b);
    return *this;
}

Matrix4& Matrix4::Rotate(float radians, float x, float y, float z) {
    float len2 = x * x + y * y + z * z;
    // Normalizes the axis unless its squared length is already exactly 1 or is not positive.
    if (len2 != 1.0f && len2 > 0.0f) {
        float len = std::sqrt(len2);
        x /= len;
        y /= len;
        z /= len;
    }
    // t = 1 - cos weights the axis outer product in the axis-angle rotation formula.
    float s = Snap(std::sin(radians)), c = Snap(std::cos(radians)), t = 1.0f - c;
    Matrix4 b;
    b.m[0] = t * x * x + c;
    b.m[1] = t * x * y + s * z;
    b.m[2] = Snap(t * x * z - s * y);
    b.m[4] = t * x * y - s * z;
    b.m[5] = t * y * y + c;
    b.m[6] = Snap(t * y * z + s * x);
    b.m[8] = Snap(t * x * z + s * y);
    b.m[9] = Snap(t * y * z - s * x);
    b.m[10] = Snap(t * z * z + c);
    PreMultiply(b);
    return *this;
}

Matrix4& Matrix4::RotateDegrees(float degrees, float x, float y, float z) {
    // Converts degrees to radians with a float pi; 90 degrees gives about 1.5707964, and Snap then
    // makes its sine and cosine exactly 1 and 0.
    return Rotate(degrees * 3.1415927f / 180.0f, x, y, z);
}

// The tolerance is 1e-5 around each target, so a tiny value such as -4.4e-8 becomes 0, while
// 0.99998 is left as it is.
float Matrix4::Snap(float v) {
    if (std::fabs(v) < 1e-5f) return 0.0f;
    if (std::fabs(v - 1.0f) < 1e-5f) return 1.0f;
    if (std::fabs(v + 1.0f) < 1e-5f) return -1.0f;
    return v;
}

float FloatAbs(float v) { return std::fabs(v); }
float ScriptAbs(float v) { return FloatAbs(v); }
float FloatSqrt(float v) { return std::sqrt(v); }

#pragma once
// 4 x 4 float matrix, row-major, points as column vectors (translation in m[3], m[7], m[11]).
// Every builder multiplies the new matrix on the left, so it acts after the existing transform.

struct Vector3 {
    float x = 0, y = 0, z = 0;
};
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

class Matrix4 {
public:
    float m[16];

    Matrix4() { Identity(); }
    void Identity();
    void Assign(const Matrix4& other);
    bool Equals(const Matrix4& other) const;
    bool NotEquals(const Matrix4& other) const { return !Equals(other); }

    static Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
    Matrix4& Inverse();  // unchanged when singular

    Vector3 TransformPoint(const Vector3& p) const;
    Vector4 TransformVector4(const Vector4& v) const;

    Matrix4& Translate(float x, float y, float z);
    Matrix4& Scale(float x, float y, float z);
    Matrix4& RotateZ(float radians);
    Matrix4& Rotate(float radians, float x, float y, float z);
    Matrix4& RotateDegrees(float degrees, float x, float y, float z);

    // Removes rounding noise near 0, 1 and -1 so quarter turns give exact matrices.
    static float Snap(float v);

private:
    void PreMultiply(const Matrix4& b);  // this = b x this
};

float FloatAbs(float v);
float ScriptAbs(float v);
float FloatSqrt(float v);

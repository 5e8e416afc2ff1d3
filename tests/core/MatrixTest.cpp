/*
 * Checks Matrix4's rotation, composition and inversion, and how Transform keeps a simple
 * translate, rotate and centre form until an operation forces it to use a full matrix. Matrices
 * are compared entry by entry through the public m array.
 */
#include <gtest/gtest.h>

#include "core/Matrix4.h"
#include "core/Transform.h"

namespace {
// Fills m in index order, so values are listed m[0] through m[15]; any entries not given keep what
// the default constructor set.
Matrix4 FromRows(std::initializer_list<float> values) {
    Matrix4 m;
    int i = 0;
    for (float v : values) m.m[i++] = v;
    return m;
}
}  // namespace

TEST(Matrix4, QuarterTurnIsExact) {
    Matrix4 m;
    m.RotateDegrees(90, 0, 0, 1);
    // The axis-angle form and RotateZ with a float half pi must produce the same matrix.
    Matrix4 expected = FromRows({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_TRUE(m.Equals(expected));
    Matrix4 z;
    z.RotateZ(3.1415927f / 2);
    EXPECT_TRUE(z.Equals(expected));
}

TEST(Matrix4, BuildersActAfterTheExistingTransform) {
    Matrix4 m;
    // (1,1) is scaled to (2,3) and then moved by (10,20) to (12,23), so each builder applies after
    // what the matrix already does.
    m.Scale(2, 3, 1).Translate(10, 20, 0);
    Vector3 p = m.TransformPoint({1, 1, 0});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
}

TEST(Matrix4, InverseAndSingular) {
    Matrix4 m;
    m.Scale(2, 4, 1).Translate(5, -3, 0);
    Matrix4 inv = m;
    inv.Inverse();
    Matrix4 product = Matrix4::Multiply(m, inv);
    // i % 5 == 0 picks indices 0, 5, 10 and 15, the diagonal of a 4x4 stored as 16 floats.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-6f);

    // The second row is twice the first, so the matrix has no inverse and Inverse must leave it
    // unchanged.
    Matrix4 singular = FromRows({1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1});
    Matrix4 copy = singular;
    singular.Inverse();
    EXPECT_TRUE(singular.Equals(copy));
}

TEST(Transform, StaysSimpleUntilItCannot) {
    struct Case {
        float sx, sy;
        bool matrixMode;
    };
    // Positive scales stay simple even when unequal, and so does -1 on x; -2 on x or any negative
    // y switches to the matrix. In every case m[0] and m[5] hold the scale.
    const Case cases[] = {{2, 2, false}, {-1, 1, false}, {-2, 1, true}, {1, -1, true}, {0.5f, 3, false}};
    for (const Case& c : cases) {
        Transform t;
        t.Scale(c.sx, c.sy);
        EXPECT_EQ(t.IsMatrixMode(), c.matrixMode) << c.sx << "," << c.sy;
        const Matrix4& m = t.GetMatrix();
        EXPECT_FLOAT_EQ(m.m[0], c.sx);
        EXPECT_FLOAT_EQ(m.m[5], c.sy);
    }
}

TEST(Transform, SimpleModeComposition) {
    Transform t;
    // The fields are set directly, and mDirty is raised so that GetMatrix rebuilds from them.
    t.mTransX = 3;
    t.mTransY = 4;
    t.mCenterX = 100;
    t.mCenterY = 50;
    t.mHasRotation = true;
    t.mAngle = 3.1415927f / 2;
    t.mDirty = true;
    Vector3 p = t.GetMatrix().TransformPoint({1, 0, 0});
    // R(p + t) + centre: (4, 4) turned a quarter -> (4, -4), then + centre.
    EXPECT_FLOAT_EQ(p.x, 104);
    EXPECT_FLOAT_EQ(p.y, 46);
    EXPECT_FALSE(t.IsMatrixMode());

    t.Scale(2, 2);  // a scale with a rotation present switches to the matrix
    EXPECT_TRUE(t.IsMatrixMode());
}

TEST(Transform, MatrixModeLastsUntilReset) {
    Transform t;
    // Unlike the fields set by hand above, calling Translate switches to matrix mode at once.
    t.Translate(5, 6);
    EXPECT_TRUE(t.IsMatrixMode());
    t.Scale(2, 2);
    EXPECT_TRUE(t.IsMatrixMode());
    // (1,1) moved by (5,6) and then scaled by 2 gives (12,14).
    Vector3 p = t.GetMatrix().TransformPoint({1, 1, 0});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 14);
    t.Reset();
    EXPECT_FALSE(t.IsMatrixMode());
    // After Reset, a rotation on its own also switches to the matrix.
    t.RotateDegrees(90);
    EXPECT_TRUE(t.IsMatrixMode());
}

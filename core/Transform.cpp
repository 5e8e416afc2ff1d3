/*
 * Keeps translation, scale or angle, and a centre as plain fields, and turns them into a matrix
 * only when asked. Once a request no longer fits that simple form, Flush switches to matrix mode,
 * and later calls multiply mMatrix directly.
 */
#include "core/Transform.h"

void Transform::Reset() {
    mTransX = mTransY = 0;
    mCenterX = mCenterY = 0;
    mAngle = 0;
    mScaleX = mScaleY = 1;
    mHasRotation = mHasScale = false;
    mDirty = true;
    mMatrixMode = false;
    // With mUseMatrix set, a reset still ends in matrix mode, holding the newly built simple
    // matrix.
    if (mUseMatrix) Flush();
}

void Transform::Scale(float sx, float sy) {
    if (mMatrixMode) {
        mMatrix.Scale(sx, sy, 1.0f);
        return;
    }
    float newX = mScaleX * sx;
    // Simple mode keeps plain scales and the mirror (-1); anything else needs the matrix.
    if (!mHasRotation && mTransX == 0 && mTransY == 0 && (newX >= 0 || newX == -1.0f) && sy >= 0) {
        mScaleX = newX;
        mScaleY *= sy;
        mHasScale = true;
        mDirty = true;
        return;
    }
    // The current simple state goes into mMatrix first, so the new scale is combined with it.
    Flush();
    mMatrix.Scale(sx, sy, 1.0f);
}

void Transform::Translate(float x, float y, float z) {
    Flush();
    mMatrix.Translate(x, y, z);
}

void Transform::RotateDegrees(float degrees, float x, float y, float z) {
    Flush();
    mMatrix.RotateDegrees(degrees, x, y, z);
}

void Transform::Flush() {
    if (mMatrixMode) return;
    mMatrixMode = true;
    BuildMatrix();
}

void Transform::BuildMatrix() {
    // Not dirty means mMatrix already matches the fields, so Flush reuses it.
    if (!mDirty) return;
    mDirty = false;
    mMatrix.Identity();
    mMatrix.m[3] = mTransX;
    mMatrix.m[7] = mTransY;
    if (mHasScale) {
        mMatrix.m[0] = mScaleX;
        mMatrix.m[5] = mScaleY;
    } else if (mHasRotation) {
        mMatrix.RotateZ(mAngle);
    }
    if (mCenterX != 0 || mCenterY != 0) mMatrix.Translate(mCenterX, mCenterY, 0.0f);
}

const Matrix4& Transform::GetMatrix() {
    BuildMatrix();
    return mMatrix;
}

void Transform::UseMatrix() {
    mUseMatrix = true;
    Flush();
}

#pragma once
// A widget's transform: a cheap simple mode (translation, scale or rotation, centre) that
// builds its matrix only when needed, and a matrix mode once a request cannot be kept simple.
#include "core/Matrix4.h"

class Transform {
public:
    Transform() { Reset(); }

    void Reset();
    void Scale(float sx, float sy);
    void Translate(float x, float y, float z = 0.0f);
    void RotateDegrees(float degrees, float x = 0.0f, float y = 0.0f, float z = 1.0f);
    void Flush();
    void BuildMatrix();
    const Matrix4& GetMatrix();
    void UseMatrix();

    bool IsMatrixMode() const { return mMatrixMode; }

    // The owner writes these directly while in simple mode.
    Matrix4 mMatrix;
    bool mDirty = true;
    bool mMatrixMode = false;
    bool mUseMatrix = false;
    bool mHasRotation = false;
    bool mHasScale = false;
    float mTransX = 0, mTransY = 0;
    float mCenterX = 0, mCenterY = 0;
    float mScaleX = 1, mScaleY = 1;
    float mAngle = 0;  // radians
};

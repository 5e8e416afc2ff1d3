#pragma once
// Records passed from the drawing context to the device front ends.
#include "render/Color.h"
#include "core/Matrix4.h"

class ShaderProgram;

// The draw state a Graphics context hands to every front end.
struct DrawState {
    int drawMode = 0;
    bool cull = false;
    ShaderProgram* shader = nullptr;
    bool transformSet = false;
    Matrix4 transform;
};

// One queued image quad of a batch.
struct QueuedQuad {
    bool untransformed = true;
    float x = 0, y = 0;                // destination
    float srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    Color color;
    Matrix4 matrix;
};

// One corner of a textured triangle: position, texture coordinates 0..1 over the image, and a
// colour (0: the draw's colour).
struct TriVertex {
    float x = 0, y = 0, u = 0, v = 0;
    uint32_t color = 0;
};

#include "render/VertexShader.h"

#include "platform/SoftwareDevice.h"
#include "render/D3DInterface.h"
#include "render/PixelKernels.h"
#include "render/ShaderProgram.h"

VertexShader::~VertexShader() { VertexShader::Release(); }

bool VertexShader::Create() {
    if (mCreated) return true;
    if (!mD3D) return false;
    AutoCrit lock(mD3D->mDeviceLock);
    // Only the programs that are built in compile; their vertex stage is the fixed transform.
    if (!Compile("vertex", HasBuiltInKernel(mProgramName))) return false;
    mShader = std::make_unique<platform::VertexProgram>();
    return true;
}

void VertexShader::Release() {
    ShaderStage::Release();
    mShader.reset();
}

void VertexShader::Apply() {
    if (!mD3D) return;
    AutoCrit lock(mD3D->mDeviceLock);
    Create();
    if (platform::SoftwareDevice* dev = mD3D->GetDisplayDevice())
        mD3D->CheckResult("SetVertexShader", dev->SetVertexShader(mShader.get()));
    SetProjMatrix();
    ApplyConstants();
}

void VertexShader::SetProjMatrix() {
    // Matrix4 is row-major with column vectors; the constant goes out transposed, as HLSL's
    // row-vector mul(position, ProjMatrix) expects.
    const Matrix4& m = ShaderProgram::GetTargetProjection();
    float data[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) data[c * 4 + r] = m.m[r * 4 + c];
    SetConstant("ProjMatrix", data, sizeof data);
}

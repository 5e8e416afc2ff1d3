/*
 * Builds the pixel stage lazily: Apply takes the device lock and calls Create, which compiles at
 * most once and picks the built-in kernel named by the program. Apply then sets that kernel on the
 * display device and applies the constants. An unknown name can leave the kernel null.
 */
#include "render/PixelShader.h"

#include "platform/SoftwareDevice.h"
#include "render/D3DInterface.h"
#include "render/PixelKernels.h"

PixelShader::~PixelShader() { PixelShader::Release(); }

bool PixelShader::Create() {
    if (mCreated) return true;
    if (!mD3D) return false;
    AutoCrit lock(mD3D->mDeviceLock);
    if (!Compile("pixel", HasBuiltInKernel(mProgramName))) return false;
    mShader = MakeBuiltInKernel(mProgramName, mConstantTable.get());
    return true;
}

void PixelShader::Release() {
    ShaderStage::Release();
    mShader.reset();
}

void PixelShader::Apply() {
    if (!mD3D) return;
    AutoCrit lock(mD3D->mDeviceLock);
    Create();
    if (platform::SoftwareDevice* dev = mD3D->GetDisplayDevice())
        mD3D->CheckResult("SetPixelShader", dev->SetPixelShader(mShader.get()));
    ApplyConstants();
}

/*
 * Builds shader programs from ".hlsl" text and keeps process-wide state: the bound program, the
 * render-target projection, a text cache and the blend-mode programs. A program creates its stages
 * lazily. Create does nothing until the interface has a display device, and Bind calls it again,
 * so a program made before the device exists compiles at its first bind. Bind applies each stage
 * that is present and disables the device stage of each absent one, and UnbindShaderProgram
 * disables both. Destruction unbinds the program and clears its blend-mode entries, so neither
 * global keeps its address.
 */
#include "render/ShaderProgram.h"

#include "data/PakInterface.h"
#include "platform/SoftwareDevice.h"
#include "render/D3DInterface.h"
#include "render/DeviceLimits.h"
#include "render/PixelShader.h"
#include "render/VertexShader.h"

#include <cstdint>
#include <map>
#include <vector>

namespace {
// A shader's text is a few KiB.
constexpr size_t kMaxShaderFileBytes = size_t(1) << 20;
// Set by Bind and cleared by UnbindShaderProgram. Bind skips applying stages while this already
// equals the program.
ShaderProgram* gBoundProgram = nullptr;
Matrix4 gTargetProjection;
std::map<std::string, std::string> gTextCache;
std::map<int, ShaderProgram*> gBlendShaders;
}  // namespace

ShaderProgram::ShaderProgram(D3DInterface* d3d, const std::string& name, const std::string& pixelText,
                             const std::string& vertexText)
    : mD3D(d3d), mName(name) {
    if (mD3D) {
        AutoCrit lock(mD3D->mDeviceLock);
        mD3D->AddShaderProgram(this);
        D3DInterface* device = mD3D;
        // The binder captures the device pointer, not this program, so a null program unbinds on
        // that device. Each new program installs the binder again.
        mD3D->SetShaderBinder([device](ShaderProgram* program) {
            if (program) program->Bind();
            else UnbindShaderProgram(device);
        });
    }
    // A stage exists only when its entry name appears with a leading space. Both stages share
    // mCompileReported, so a missing built-in is reported once per program.
    if (pixelText.find(" PS(") != std::string::npos)
        mPixelStage = std::make_unique<PixelShader>(mD3D, mName, pixelText, &mCompileReported);
    if (vertexText.find(" VS(") != std::string::npos)
        mVertexStage = std::make_unique<VertexShader>(mD3D, mName, vertexText, &mCompileReported);
    Create();
}

ShaderProgram::~ShaderProgram() {
    // Unbinding first, and clearing the blend entries below, keeps both globals from holding this
    // address after deletion.
    if (gBoundProgram == this) UnbindShaderProgram(mD3D);
    Release();
    mPixelStage.reset();
    mVertexStage.reset();
    for (auto& [mode, program] : gBlendShaders)
        if (program == this) program = nullptr;
    if (mD3D) mD3D->RemoveShaderProgram(this);
}

void ShaderProgram::Create() {
    // Without a display device nothing compiles and mCreated stays false, so the next Bind tries
    // again.
    if (mCreated || !mD3D || !mD3D->GetDisplayDevice()) return;
    AutoCrit lock(mD3D->mDeviceLock);
    if (mPixelStage) mPixelStage->Create();
    if (mVertexStage) mVertexStage->Create();
    mCreated = true;
}

void ShaderProgram::Release() {
    // mCreated is cleared below so that the next Create or Bind compiles the stages again.
    if (!mCreated) return;
    std::unique_ptr<AutoCrit> lock;
    if (mD3D) lock = std::make_unique<AutoCrit>(mD3D->mDeviceLock);
    mCreated = false;
    if (mPixelStage) mPixelStage->Release();
    if (mVertexStage) mVertexStage->Release();
}

void ShaderProgram::Bind() {
    if (!mD3D) return;
    AutoCrit lock(mD3D->mDeviceLock);
    Create();
    // Create runs before this check, so a released program compiles again at its next bind.
    if (gBoundProgram == this) return;
    if (mPixelStage) mPixelStage->Apply();
    else DisablePixelShader(mD3D);
    if (mVertexStage) mVertexStage->Apply();
    else DisableVertexShader(mD3D);
    gBoundProgram = this;
}

void ShaderProgram::SetConstant(const std::string& name, const void* data, uint32_t size) {
    if (mPixelStage) mPixelStage->SetConstant(name, data, size);
    if (mVertexStage) mVertexStage->SetConstant(name, data, size);
}

ShaderProgram* ShaderProgram::GetBound() { return gBoundProgram; }

// Example with 800 x 600: pixel (0, 0) maps to (-1, 1) and (800, 600) maps to (1, -1), with y
// flipped because pixel rows grow downward. Entries 0 and 3 are the x row and 5 and 7 the y row. A
// zero or negative size leaves m as constructed.
void ShaderProgram::SetTargetProjection(int width, int height) {
    // Pixels to clip space: x' = 2x / w - 1, y' = 1 - 2y / h.
    Matrix4 m;
    if (width > 0 && height > 0) {
        m.m[0] = 2.0f / float(width);
        m.m[3] = -1.0f;
        m.m[5] = -2.0f / float(height);
        m.m[7] = 1.0f;
    }
    gTargetProjection = m;
    UpdateProjMatrix();
}

const Matrix4& ShaderProgram::GetTargetProjection() { return gTargetProjection; }

void ShaderProgram::UpdateProjMatrix() {
    // Only the bound program's vertex stage is sent the new projection here.
    if (gBoundProgram && gBoundProgram->mVertexStage) gBoundProgram->mVertexStage->SetProjMatrix();
}

const std::string& LoadTextFileCached(const std::string& name) {
    // operator[] inserts an empty entry for a new name, and an empty entry counts as not loaded,
    // so a failed or empty read is tried again at the next call. The returned reference stays
    // valid because std::map does not move its elements.
    std::string& text = gTextCache[name];
    if (!text.empty()) return text;
    std::vector<uint8_t> bytes;
    if (!PakReadAll("properties/" + name, bytes, kMaxShaderFileBytes)) return text;
    // Read as text: line ends are "\n" alone, as a text-mode read of the archive gives them.
    for (uint8_t b : bytes)
        if (b != '\r') text += char(b);
    return text;
}

ShaderProgram* LoadShaderProgram(D3DInterface* d3d, const std::string& name) {
    if (!gDeviceLimits.shadersSupported) return nullptr;
    const std::string& text = LoadTextFileCached(name + ".hlsl");
    if (text.empty()) return nullptr;
    // The same text is the source of both stages, and each stage is kept only when its entry name
    // is in it.
    return new ShaderProgram(d3d, name, text, text);
}

void UnbindShaderProgram(D3DInterface* d3d) {
    // Without a device interface only the pointer is cleared and no device call is made.
    if (!d3d) {
        gBoundProgram = nullptr;
        return;
    }
    AutoCrit lock(d3d->mDeviceLock);
    if (!gBoundProgram) return;
    DisablePixelShader(d3d);
    DisableVertexShader(d3d);
    gBoundProgram = nullptr;
}

void DisablePixelShader(D3DInterface* d3d) {
    if (!d3d) return;
    AutoCrit lock(d3d->mDeviceLock);
    if (platform::SoftwareDevice* dev = d3d->GetDisplayDevice())
        d3d->CheckResult("Disable Pixel Shader", dev->SetPixelShader(nullptr));
}

void DisableVertexShader(D3DInterface* d3d) {
    if (!d3d) return;
    AutoCrit lock(d3d->mDeviceLock);
    if (platform::SoftwareDevice* dev = d3d->GetDisplayDevice())
        d3d->CheckResult("Disable Vertex Shader", dev->SetVertexShader(nullptr));
}

// Overwrites any earlier program for the mode, and a null program makes the lookup return null.
void SetBlendModeShader(int mode, ShaderProgram* program) { gBlendShaders[mode] = program; }

ShaderProgram* GetBlendModeShader(int mode) {
    auto it = gBlendShaders.find(mode);
    return it == gBlendShaders.end() ? nullptr : it->second;
}

#pragma once
// A shader program read from an ".hlsl" text: a pixel stage when the text has a " PS(" entry, a
// vertex stage when it has " VS(". Stages compile lazily on the device, keep their constants
// across device re-creation and are bound by the draw-state set-up whenever a draw names the
// program. The device's stand-in for compilation is a built-in kernel of the program's name.
#include "render/DeviceResource.h"
#include "core/Matrix4.h"

#include <memory>
#include <string>

class D3DInterface;
class PixelShader;
class VertexShader;

class ShaderProgram : public DeviceResource {
public:
    // Registers with the device interface and installs the shader layer's bind call there. A
    // program still registered when the interface is destroyed is deleted with it.
    ShaderProgram(D3DInterface* d3d, const std::string& name, const std::string& pixelText,
                  const std::string& vertexText);
    ~ShaderProgram() override;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Create();
    void Release();
    void ReleaseDeviceObjects() override { Release(); }
    // Makes this the bound program; binding the bound program does nothing.
    void Bind();

    void SetConstant(const std::string& name, const void* data, uint32_t size);
    void SetFloatConstant(const std::string& name, float value) { SetConstant(name, &value, 4); }

    const std::string& GetName() const { return mName; }
    PixelShader* GetPixelStage() const { return mPixelStage.get(); }
    VertexShader* GetVertexStage() const { return mVertexStage.get(); }
    bool IsCreated() const { return mCreated; }

    // The program bound on the device, or null.
    static ShaderProgram* GetBound();
    // Called whenever a render target is bound: the projection for its size, sent to the bound
    // program's vertex stage.
    static void SetTargetProjection(int width, int height);
    static const Matrix4& GetTargetProjection();
    static void UpdateProjMatrix();

private:
    D3DInterface* mD3D;
    std::string mName;
    std::unique_ptr<PixelShader> mPixelStage;
    std::unique_ptr<VertexShader> mVertexStage;
    bool mCreated = false;
    bool mCompileReported = false;
};

// The text of "properties/" + name, read once per process (a missing file is tried again).
const std::string& LoadTextFileCached(const std::string& name);
// name + ".hlsl" as a program the caller owns until it deletes it or the device interface goes
// away; null when shaders are unsupported or the text is missing or empty.
ShaderProgram* LoadShaderProgram(D3DInterface* d3d, const std::string& name);
void UnbindShaderProgram(D3DInterface* d3d);
void DisablePixelShader(D3DInterface* d3d);
void DisableVertexShader(D3DInterface* d3d);

// The programs of draw modes 2, 3 and 4 ("multiply", "overlay", "softlight"), which the
// application loads after the device starts; not owned. Blended image draws look them up.
void SetBlendModeShader(int mode, ShaderProgram* program);
ShaderProgram* GetBlendModeShader(int mode);

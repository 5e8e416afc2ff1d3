#pragma once
// The vertex stage of a program. Positions always go through the device's built-in transform;
// a compiled vertex stage is recorded on the device and receives the target's projection as
// its "ProjMatrix" constant.
#include "platform/PixelKernel.h"
#include "render/ShaderStage.h"

class VertexShader : public ShaderStage {
public:
    using ShaderStage::ShaderStage;
    ~VertexShader() override;

    bool Create() override;
    void Release() override;
    void Apply() override;
    void SetProjMatrix();

private:
    std::unique_ptr<platform::VertexProgram> mShader;
};

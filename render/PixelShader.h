#pragma once
// The pixel stage of a program: "compiled" into the built-in kernel of the program's name.
#include "platform/PixelKernel.h"
#include "render/ShaderStage.h"

class PixelShader : public ShaderStage {
public:
    using ShaderStage::ShaderStage;
    ~PixelShader() override;

    bool Create() override;
    void Release() override;
    void Apply() override;

private:
    std::unique_ptr<platform::PixelKernel> mShader;
};

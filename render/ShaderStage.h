#pragma once
// One stage of a shader program: its HLSL text, the constant table of its current compile, and
// every constant set on it, remembered by name so that the values survive device re-creation.
#include "render/ShaderConstantTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class D3DInterface;

namespace platform {
class SoftwareDevice;
}

class ShaderStage {
public:
    // reportedOnce: the owning program's flag, so a failed compile is shown once per program.
    ShaderStage(D3DInterface* d3d, std::string programName, std::string source, bool* reportedOnce);
    virtual ~ShaderStage();
    ShaderStage(const ShaderStage&) = delete;
    ShaderStage& operator=(const ShaderStage&) = delete;

    // Compiles on the current device; false when it cannot.
    virtual bool Create() = 0;
    virtual void Release();
    virtual void Apply() = 0;

    void SetConstant(const std::string& name, const void* data, uint32_t size);
    bool IsCreated() const { return mCreated; }
    const ShaderConstantTable* GetConstantTable() const { return mConstantTable.get(); }

    struct Remembered {
        std::vector<uint8_t> data;
        uint32_t size = 0;
        std::string name;
    };
    const std::map<ShaderConstantTable::Handle, Remembered>& GetRemembered() const { return mRemembered; }

protected:
    // The shared part of Create: a fresh table, then the remembered constants under its handles.
    bool Compile(const char* kind, bool found);
    void ApplyConstants();

    std::unique_ptr<ShaderConstantTable> mConstantTable;
    bool mCreated = false;
    std::string mProgramName;
    std::string mSource;
    D3DInterface* mD3D;
    std::shared_ptr<platform::SoftwareDevice> mDevice;
    std::map<ShaderConstantTable::Handle, Remembered> mRemembered;
    bool* mReportedOnce;
};

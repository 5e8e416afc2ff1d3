#pragma once
// What a compiled shader declares: its global constants by name, each with its size and current
// value. "Compiling" reads the declarations from the HLSL text; a fresh table is made at every
// compile, so handles (entry addresses) change across device re-creation.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ShaderConstantTable {
public:
    struct Constant {
        std::string name;
        uint32_t size = 0;  // bytes
        std::vector<uint8_t> value;
    };
    using Handle = const Constant*;

    // Global, non-static declarations of the text: "[uniform] type name[count] [: register(..)];".
    static std::vector<Constant> ParseDeclarations(std::string_view hlsl);

    explicit ShaderConstantTable(std::vector<Constant> constants);

    Handle GetConstantByName(std::string_view name) const;
    // Copies at most the constant's size; false for an unknown handle.
    bool SetValue(Handle handle, const void* data, uint32_t size);
    // Every constant back to zero.
    void SetDefaults();
    // The first float of a constant (0 when it is not declared), for kernels.
    float GetFloat(std::string_view name) const;
    const std::vector<Constant>& Constants() const { return mConstants; }

private:
    std::vector<Constant> mConstants;
};

/*
 * Holds the part of a shader stage that every kind shares: compiling a fresh constant table,
 * remembering each value set by name, and replaying those values. Compile takes the device from
 * the interface and, on success, moves the remembered values from the old table's handles to the
 * new table's. Release drops the table and device but keeps the remembered values. SetConstant
 * writes to the current table and to the record. ApplyConstants zeroes the table and replays every
 * record.
 */
#include "render/ShaderStage.h"

#include "platform/MessageBox.h"
#include "render/D3DInterface.h"
#include "core/StrFormat.h"

#include <algorithm>
#include <cstring>

ShaderStage::ShaderStage(D3DInterface* d3d, std::string programName, std::string source, bool* reportedOnce)
    : mProgramName(std::move(programName)), mSource(std::move(source)), mD3D(d3d), mReportedOnce(reportedOnce) {}

ShaderStage::~ShaderStage() = default;

bool ShaderStage::Compile(const char* kind, bool found) {
    mDevice = mD3D ? mD3D->mDevice : nullptr;
    if (!mDevice) return false;
    if (!found) {
        // The compiler's message box; shown once, not at every bind that retries.
        if (mReportedOnce && !*mReportedOnce) {
            *mReportedOnce = true;
            platform::ShowMessageBox("", StrFormat("%s.hlsl: error: no built-in %s program named \"%s\"",
                                                   mProgramName, kind, mProgramName));
        }
        mDevice.reset();
        return false;
    }
    // The previous table is destroyed here, so the remembered keys refer to it until they are
    // re-keyed below by name. A name the new text no longer declares loses its record.
    mConstantTable = std::make_unique<ShaderConstantTable>(ShaderConstantTable::ParseDeclarations(mSource));
    if (!mRemembered.empty()) {
        std::map<ShaderConstantTable::Handle, Remembered> old;
        old.swap(mRemembered);
        for (auto& [handle, record] : old) {
            ShaderConstantTable::Handle fresh = mConstantTable->GetConstantByName(record.name);
            if (fresh) mRemembered[fresh] = std::move(record);
        }
    }
    mCreated = true;
    return true;
}

void ShaderStage::Release() {
    if (!mCreated) return;
    std::unique_ptr<AutoCrit> lock;
    if (mD3D) lock = std::make_unique<AutoCrit>(mD3D->mDeviceLock);
    mCreated = false;
    mConstantTable.reset();
    mDevice.reset();
}

void ShaderStage::SetConstant(const std::string& name, const void* data, uint32_t size) {
    if (!mConstantTable || !data) return;
    ShaderConstantTable::Handle handle = mConstantTable->GetConstantByName(name);
    // A value set while no table exists, or for a name the table lacks, is not remembered.
    if (!handle || !mConstantTable->SetValue(handle, data, size)) return;
    auto [it, inserted] = mRemembered.try_emplace(handle);
    Remembered& record = it->second;
    if (inserted) {
        // The record holds the whole declared constant, so a smaller set never reads past the
        // caller's data and a larger one never writes past the record.
        record.name = name;
        record.size = handle->size;
        record.data.assign(handle->size, 0);
    }
    // Example: a float4 (16 bytes) set with 4 bytes changes only the first 4 record bytes, and the
    // other 12 keep their earlier values.
    std::memcpy(record.data.data(), data, std::min(size, record.size));
}

void ShaderStage::ApplyConstants() {
    // Without a table (a failed compile) there is nothing to apply.
    if (!mConstantTable) return;
    // Zeroing first means a constant without a record is sent as zero, not with whatever value the
    // table last held.
    mConstantTable->SetDefaults();
    for (const auto& [handle, record] : mRemembered) mConstantTable->SetValue(handle, record.data.data(), record.size);
}

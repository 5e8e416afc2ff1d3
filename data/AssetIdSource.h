#pragma once
// The asset catalogue's id tables as the data readers see them. The catalogue installs itself
// here; until it does, every name reads as id 0.
#include "core/Text.h"

class AssetIdSource {
public:
    virtual ~AssetIdSource() = default;
    // Each looks the name up under the table's own lock; a missing name gives 0.
    virtual int GetSoundId(const WString& name) = 0;
    virtual int GetVoiceId(const WString& name) = 0;
    virtual int GetMusicId(const WString& name) = 0;
};

AssetIdSource* GetAssetIdSource();
void SetAssetIdSource(AssetIdSource* source);  // nullptr detaches

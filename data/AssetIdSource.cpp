/*
 * Keeps the installed id source in an atomic pointer, so any thread may set or read it.
 */
#include "data/AssetIdSource.h"

#include <atomic>

namespace {
std::atomic<AssetIdSource*> gSource{nullptr};
}

AssetIdSource* GetAssetIdSource() { return gSource.load(); }
void SetAssetIdSource(AssetIdSource* source) { gSource.store(source); }

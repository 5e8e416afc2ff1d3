/*
 * Holds the single shop host pointer, which is nullptr until it is set.
 */
#include "resort/ShopHost.h"

namespace {
ShopHost* gShopHost = nullptr;
}

ShopHost* GetShopHost() { return gShopHost; }

void SetShopHost(ShopHost* host) { gShopHost = host; }

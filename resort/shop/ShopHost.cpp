/*
 * Keeps the one installed shop host, null until SetShopHost installs one.
 */
#include "resort/shop/ShopHost.h"

namespace {
ShopHost* gShopHost = nullptr;
}

ShopHost* GetShopHost() { return gShopHost; }

void SetShopHost(ShopHost* host) { gShopHost = host; }

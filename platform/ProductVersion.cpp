/*
 * Returns the version string the build defines as PALMORIA_PRODUCT_VERSION.
 */
#include "platform/ProductVersion.h"

namespace platform {

std::string GetProductVersion() { return PALMORIA_PRODUCT_VERSION; }

}  // namespace platform

/*
 * Holds the one installed host in a global, null until set.
 */
#include "widgets/WidgetAppHost.h"

namespace {
WidgetAppHost* gWidgetAppHost = nullptr;
}

WidgetAppHost* GetWidgetAppHost() {
    return gWidgetAppHost;
}

void SetWidgetAppHost(WidgetAppHost* host) {
    gWidgetAppHost = host;
}

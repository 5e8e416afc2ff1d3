#pragma once
// What "config.xml" changes in the application: its window title and the stored data version
// (the "DataVersion" setting). The application implements it.
#include "core/Text.h"

class ConfigHost {
public:
    virtual ~ConfigHost() = default;
    virtual int GetDataVersion() = 0;
    virtual void SetDataVersion(int version) = 0;
    virtual void SetTitle(const WString& title) = 0;
};

#pragma once
// XDG folders in a temporary folder for the run of a demo tool: nothing of the player's is
// touched. The folder goes with the object.
#include <cstdlib>
#include <string>

#include "platform/TemporaryFolder.h"

class TemporaryHome {
public:
    // prefix names the folder ("palmoria-<prefix>-XXXXXX").
    explicit TemporaryHome(const std::string& prefix) : mFolder(prefix) {
        setenv("XDG_CONFIG_HOME", (mFolder.Path() + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (mFolder.Path() + "/data").c_str(), 1);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    bool Ok() const { return mFolder.Ok(); }

private:
    platform::TemporaryFolder mFolder;
};

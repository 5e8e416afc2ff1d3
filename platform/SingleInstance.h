#pragma once
// One running game per user and data folder: the first instance holds an flock on a lock
// file in the data folder and listens on a local socket; a later one tells it to come to the
// front and then ends. Only processes of the same user are listened to.
#include <string>

namespace platform {

class SingleInstance {
public:
    // name: the product name, used for the lock file "<name>.lock" in the folder.
    SingleInstance(const std::string& folder, const std::string& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is now the only instance (or the lock cannot be taken at all,
    // which must not stop the game). False when another instance holds it.
    bool Acquire();
    // Tells the running instance to show itself. True when it was reached.
    bool NotifyRunningInstance();
    // Called by the main loop: true once for each notify received since the last call.
    bool PollNotify();

private:
    std::string mLockPath;
    std::string mSocketName;
    int mLockFd = -1;
    int mListenFd = -1;
};

}  // namespace platform

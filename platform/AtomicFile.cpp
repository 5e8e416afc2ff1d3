#include "platform/AtomicFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string temp = path + ".tmp";
    auto fail = [&] {
        if (error) *error = std::strerror(errno);
        return false;
    };
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return fail();
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
              fsync(fileno(file)) == 0;
    if (!ok) fail();
    if (std::fclose(file) != 0 && ok) ok = fail();
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = fail();
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace platform

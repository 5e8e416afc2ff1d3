// Reads the input as "profiles.xml" against fixed game data, saves, reads the saved file and
// saves again: the two saved files must be the same (every value brought into range where it
// is read is in range when read again). The dictionary fuzz/dict/fuzz_profiles_xml.dict names
// every element and attribute.
#include <cstdlib>
#include <filesystem>

#include "data/Parser.h"
#include "fuzz/gamedata/FuzzFolder.h"
#include "gamedata/GameStats.h"
#include "gamedata/ProfileManager.h"
#include "core/AppDataFolder.h"
#include "platform/MessageBox.h"
#include "platform/WholeFile.h"

namespace {
void IgnoreParseError(const WString&) {}

class QuietBoxes final : public platform::MessageBoxSink {
public:
    platform::MessageBoxResult Show(const std::string&, const std::string&, platform::MessageBoxKind) override {
        return platform::MessageBoxResult::Ok;
    }
};

std::string ReadFile(const std::string& path) {
    std::string bytes;
    platform::ReadWholeFile(path, size_t(64) << 20, bytes);
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetParseErrorReporter(IgnoreParseError);
    // The box that tells of an unreadable file moved aside.
    static QuietBoxes boxes;
    platform::SetMessageBoxSink(&boxes);
    FuzzWriteFile("game.xml", R"(<game>
<resort name="beach"><merchant name="mira"/><vendor name="pip"/>
  <station name="spa"><upgrade/><upgrade/></station>
  <station name="hut" start-with="false" obscures="rocks"><upgrade/></station>
  <station name="rocks"><upgrade/></station>
  <level/><level/></resort>
<resort name="winter"><station name="igloo"><upgrade/></station><level/></resort>
</game>)");
    GameStats stats(FuzzFolder());
    SetAppDataFolder(FuzzFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = GetProfilesPath();
    std::error_code ec;
    std::filesystem::remove(path + ".bad", ec);  // where an unreadable input is moved aside
    FuzzWriteFile("profiles.xml", data, size);

    { ProfileManager manager; }
    if (!SaveProfiles()) return 0;
    const std::string first = ReadFile(path);
    ClearProfiles();
    { ProfileManager manager; }
    if (!SaveProfiles()) return 0;
    if (ReadFile(path) != first) std::abort();  // a saved file must read back unchanged
    ClearProfiles();
    return 0;
}

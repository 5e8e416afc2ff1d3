// The demo's data files read without errors in the formats the readers implement.
#include <gtest/gtest.h>

#include "data/ConfigStats.h"
#include "data/Constants.h"
#include "data/MyLocalization.h"
#include "tests/data/DataTestUtil.h"
#include "tools/common/BuildPaths.h"

namespace {
// Collects every parse error report; the test expects none from the demo files.
std::vector<WString> gReports;
void Capture(const WString& report) { gReports.push_back(report); }

class Host : public ConfigHost {
public:
    int GetDataVersion() override { return 1; }
    bool HasDataVersion() override { return true; }
    // The stored version already equals the demo's 1, so any call to record a version fails the
    // test.
    void SetDataVersion(int) override { ADD_FAILURE() << "the demo's data version is 1"; }
    void SetTitle(const WString& t) override { title = t; }
    WString title;
};
}  // namespace

TEST(DemoContent, ReadsCleanly) {
    ScopedCwd cwd(std::string(kSourceDir) + "/demo");
    ASSERT_TRUE(cwd.ok());
    // The reporter is set just around the loaders, so only their reports are captured.
    SetParseErrorReporter(Capture);
    Constants::Load();
    MyLocalization localization;
    Host host;
    ConfigStats config(host);
    SetParseErrorReporter(nullptr);
    EXPECT_TRUE(gReports.empty());
    EXPECT_EQ(host.title, u"Palmoria");
    EXPECT_EQ(gLocalizedTexts.Get(u"title"), u"Palmoria");
    EXPECT_TRUE(gConstants.Has(u"logging"));
}

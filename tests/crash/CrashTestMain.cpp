// The crash tests' entry: a start by the crash handler runs the reporter, any other the tests.
#include <gtest/gtest.h>

#include "crash/CrashReporter.h"

int main(int argc, char** argv) {
    if (CrashReporter::IsReporterCall(argc, argv)) return CrashReporter::Main(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

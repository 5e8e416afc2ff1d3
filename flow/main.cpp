// The program entry: the application is made, started, run until it is closed, and deleted.
#include <string>
#include <vector>

#include "flow/DemoApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto* app = new DemoApp("Palmoria", "v1.2", 1024, 768);
    app->SetCommandLine(arguments);
    app->Init();
    app->Start();
    const int exitCode = app->GetExitCode();
    delete app;
    return exitCode;
}

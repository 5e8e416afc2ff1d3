// The program entry.
#include <cstdio>

int main() {
    std::puts("Palmoria v1.2: the engine's foundation is built; the game window, screens and levels are not yet.");
    return 0;
}

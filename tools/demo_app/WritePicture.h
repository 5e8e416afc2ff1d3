#pragma once
// The last presented frame of a headless run written as a PNG, and where to: the application
// moves into the pak's folder as it starts, so a path from the command line is made absolute
// first.
#include <string>

class HeadlessGame;

bool WritePicture(HeadlessGame& game, const std::string& path);

// The path made absolute against the folder the tool was started in; call it while reading the
// arguments, before the game starts. An empty path stays empty.
std::string FromStartFolder(const std::string& path);

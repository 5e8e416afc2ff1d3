#pragma once
// The last presented frame of a headless run written as a PNG.
#include <string>

class HeadlessGame;

bool WritePicture(HeadlessGame& game, const std::string& path);

#pragma once
// Screenshots: the draw buffer written as "_screenshots/image<N>.png" in the working folder,
// N one past the highest number already there.
#include <string>

class D3DInterface;

// One past the highest N of the folder's "image<N>.png" files (1 for none); when the highest is
// the largest int, the lowest N not in use.
int NextScreenshotNumber(const std::string& folder);
// Returns the file written, or an empty text (no device, or the file could not be written).
// The caller resets its update timer afterwards.
std::string TakeScreenshot(D3DInterface* d3d, const std::string& folder = "_screenshots");

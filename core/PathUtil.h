#pragma once
// Path helpers. Both "\" and "/" separate components, as in the game's data.
#include <string>
#include <string_view>

std::string GetFileName(std::string_view path);
std::string GetFileDir(std::string_view path);
std::string RemoveTrailingSlash(std::string_view path);
std::string ResolveRelativePath(std::string_view dir, std::string_view path);

// Creates every folder along the path; existing folders are fine. False when one could not be
// made; error (when given) then names the folder and the cause.
bool MakeDirs(const std::string& path, std::string* error = nullptr);
// Deletes a folder and everything below it; a symbolic link (the path itself or inside the
// tree) is removed, never followed. Refuses paths shorter than two characters, the filesystem
// root and the user's home folder. Returns false when refused or incomplete.
bool DeleteTree(const std::string& path);

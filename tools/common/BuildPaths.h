#pragma once
// Folders of the sources and of the build that tests, tools and benchmarks read. A program that
// uses them gets them from one generated file (palmoria_build_paths in cmake/Palmoria.cmake), so
// its other files do not depend on where the project lies: a clone in another folder finds them
// in the compiler cache.
extern const char kSourceDir[];      // the source folder
extern const char kDemoDir[];        // the build's demo folder, main.pak inside
extern const char kDemoPak[];        // that main.pak
extern const char kDemoContent[];    // the demo's content as packed
extern const char kDemoGenerated[];  // the demo's art, sounds and music made by the build
extern const char kOggMono[];        // the audio tests' Ogg fixtures
extern const char kOggStereo[];

#pragma once
// The image dump page: "<data folder>/_dump/imagelist.html" listing every image of the device
// interface's image set by memory use, largest first, with each image as "img%04d.png" and a
// 64 x 64 thumbnail "thumb%04d.jpg" beside the page.
#include <string>

class D3DInterface;

// False when the folder could not be made (it is tried a few times, not forever) or the page
// not written.
bool DumpImageList(D3DInterface& d3d, const std::string& dataFolder);

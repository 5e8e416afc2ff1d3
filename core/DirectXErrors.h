#pragma once
// Names of the device and sound result codes, for error messages.
#include <cstdint>
#include <string>

std::string GetDirectXErrorString(uint32_t hr);

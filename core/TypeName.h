#pragma once
// The readable name of a type, for logs and debug output ("LogoScreen", not its mangled form).
#include <string>
#include <typeinfo>

std::string TypeName(const std::type_info& type);

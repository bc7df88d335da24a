#pragma once
#include <string>

class CResource;

// The keyword a script names the resource's type by ("colorplane"), or its class name
// for a type the factory does not make.
std::string resourceKeyword(CResource& resource);

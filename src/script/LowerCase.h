#pragma once
#include <string>

// The text with only 'A' to 'Z' made lower case, whatever the locale: ids, type keywords
// and config names are compared this way. The window library sets the locale from the
// environment, and a Turkish one keeps 'I' ("Image", "Intro") while Latin-1 ones would
// change the bytes of UTF-8 ids.
std::string lowerCased(std::string text);

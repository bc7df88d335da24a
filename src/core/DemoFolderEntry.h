#pragma once
#include <string>

// Makes `demoDir` the working directory, since a demo reads data/ and writes log.txt
// there; an empty name keeps the working directory. False, with one line on standard
// output, when it cannot. Every driver that takes a demo folder enters it this way.
bool enterDemoFolder(const std::string& demoDir);

#pragma once

// Reads the command line and runs what it asks for: with no arguments the plain player
// in the working directory, exactly as it has always run. Returns the exit status.
int runCommandLine(int argc, char** argv);

/*
 * Passes the arguments to runCommandLine and returns its status as the exit status.
 */
#include "CommandLine.h"

int main(int argc, char** argv) {
    return runCommandLine(argc, argv);
}

/*
 * Changes the process's working directory to the demo folder and reports a filesystem error on
 * standard output instead of throwing.
 */
#include "DemoFolderEntry.h"

#include "ShownText.h"

#include <filesystem>
#include <iostream>

bool enterDemoFolder(const std::string& demoDir) {
    if (demoDir.empty()) return true;
    std::error_code failure;
    // The error_code overload reports a failure through `failure` instead of throwing
    // filesystem_error.
    std::filesystem::current_path(demoDir, failure);
    if (failure) {
        std::cout << "quorvane: cannot enter the demo folder " << shownText(demoDir) << ": " << failure.message()
                  << std::endl;
        return false;
    }
    return true;
}

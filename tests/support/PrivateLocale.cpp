#include "PrivateLocale.h"

#include "ScopedEnv.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>

PrivateLocale::PrivateLocale(const std::string& source, const std::string& charmap)
    : localeName(source + "." + charmap) {
    std::filesystem::create_directories(folder());
    const std::string command = "localedef -i " + source + " -f " + charmap + " '" + folder() + "/" + localeName +
                                "' >'" + scratch.path("localedef.txt") + "' 2>&1";
    // localedef also exits non-zero for mere warnings: the compiled folder is what counts.
    std::system(command.c_str());
    made = std::filesystem::exists(folder() + "/" + localeName + "/LC_CTYPE");
    if (!made) {
        problem = "localedef could not make " + localeName +
                  " (is the Debian package \"locales\" installed?): " + scratch.read("localedef.txt");
    }
}

ScopedPrivateLocale::ScopedPrivateLocale(const PrivateLocale& locale) {
    if (const char* current = std::setlocale(LC_ALL, nullptr)) previous = current;
    ScopedEnv path("LOCPATH", locale.folder());
    switched = std::setlocale(LC_ALL, locale.name().c_str()) != nullptr;
}

ScopedPrivateLocale::~ScopedPrivateLocale() {
    std::setlocale(LC_ALL, previous.c_str());
}

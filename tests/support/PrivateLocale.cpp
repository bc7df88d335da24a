/*
 * Compiles a locale on demand and switches the C library to it. The constructor runs compile only
 * when the build's test-locales folder has no LC_CTYPE for the locale, then sets ok() from whether
 * that file exists afterwards, whoever made it. compile runs localedef into a mkdtemp folder and
 * renames the result into place, keeping localedef's messages for failure(). ScopedPrivateLocale
 * sets LOCPATH only while its constructor calls setlocale.
 */
#include "PrivateLocale.h"

#include "ScopedEnv.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

PrivateLocale::PrivateLocale(const std::string& source, const std::string& charmap)
    : localeFolder((fs::path(QUORVANE_BINARY).parent_path() / "test-locales").string()),
      localeName(source + "." + charmap),
      source(source),
      charmap(charmap) {
    const fs::path compiled = fs::path(localeFolder) / localeName / "LC_CTYPE";
    if (!fs::exists(compiled)) compile();
    // Read from the file again rather than from compile's outcome, because another test may have
    // supplied the locale meanwhile.
    made = fs::exists(compiled);
}

void PrivateLocale::compile() {
    std::error_code ignored;
    fs::create_directories(localeFolder, ignored);
    std::string making = (fs::path(localeFolder) / ".making-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why `making` is a writable string.
    if (!mkdtemp(making.data())) {
        problem = "cannot make a folder in " + localeFolder;
        return;
    }
    const fs::path messages = fs::path(making) / "localedef.txt";
    // The compiled locale goes into the private folder, and all of localedef's output goes into
    // localedef.txt for the failure text.
    const std::string command = "localedef -i " + source + " -f " + charmap + " '" + making + "/" + localeName +
                                "' >'" + messages.string() + "' 2>&1";
    // localedef also exits non-zero for mere warnings: the compiled folder is what counts.
    std::system(command.c_str());
    if (fs::exists(fs::path(making) / localeName / "LC_CTYPE")) {
        // Another test may have moved in the same locale meanwhile: either copy serves.
        fs::rename(fs::path(making) / localeName, fs::path(localeFolder) / localeName, ignored);
    } else {
        problem = "localedef could not make " + localeName +
                  " (is the Debian package \"locales\" installed?): " + fileText(messages);
    }
    // Runs on success and failure alike, after localedef.txt has been read.
    fs::remove_all(making, ignored);
}

ScopedPrivateLocale::ScopedPrivateLocale(const PrivateLocale& locale) {
    // Copied at once, because the text setlocale returns can be overwritten by its next call.
    if (const char* current = std::setlocale(LC_ALL, nullptr)) previous = current;
    // A local, so LOCPATH goes back to its earlier state as soon as this constructor returns.
    ScopedEnv path("LOCPATH", locale.folder());
    switched = std::setlocale(LC_ALL, locale.name().c_str()) != nullptr;
}

ScopedPrivateLocale::~ScopedPrivateLocale() {
    std::setlocale(LC_ALL, previous.c_str());
}

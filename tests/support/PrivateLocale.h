#pragma once
#include <string>

// A locale compiled with localedef into a folder of the build's own, so tests can run
// under a locale the machine has not generated (a fresh Debian machine has only C and
// C.UTF-8). Point LOCPATH at `folder()` and ask for `name()`. Compiling one takes seconds:
// it is made once per build and kept for every test that asks for it. Needs the Debian
// package "locales" for the locale sources.
class PrivateLocale {
public:
    // `source` and `charmap` as localedef takes them, for example "tr_TR" and "UTF-8".
    PrivateLocale(const std::string& source, const std::string& charmap);

    bool ok() const { return made; }
    // Why the locale could not be made, for the test's failure message.
    const std::string& failure() const { return problem; }
    const std::string& folder() const { return localeFolder; }
    const std::string& name() const { return localeName; }

private:
    // Compiles it into a folder of its own beside the kept ones, then moves it in whole:
    // tests running side by side never read a half-made locale.
    void compile();

    std::string localeFolder;
    std::string localeName;
    std::string source;
    std::string charmap;
    bool made = false;
    std::string problem;
};

// Switches the C library's whole locale to a private one for its lifetime (LOCPATH set
// while switching), and back to the one in force before.
class ScopedPrivateLocale {
public:
    explicit ScopedPrivateLocale(const PrivateLocale& locale);
    ~ScopedPrivateLocale();
    ScopedPrivateLocale(const ScopedPrivateLocale&) = delete;
    ScopedPrivateLocale& operator=(const ScopedPrivateLocale&) = delete;

    bool ok() const { return switched; }

private:
    std::string previous;
    bool switched = false;
};

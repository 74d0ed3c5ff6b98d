#pragma once
// Switches the C library to a named locale for tests that guard against the process locale: an
// installed one when present, else one built into a temporary folder with localedef.
//
//   TempDir dir;
//   if (!UseLocale(dir, "de_DE")) GTEST_SKIP() << "no German locale available";
//   ...
//   std::setlocale(LC_ALL, "C");
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support/TempDir.h"

// `language` is a locale source name such as "de_DE"; false when the locale can be neither found
// nor built (the caller skips then, so a missing locale never passes for a checked one).
inline bool UseLocale(const TempDir& dir, const std::string& language) {
    for (const std::string& n : {language + ".UTF-8", language + ".utf8", language})
        if (std::setlocale(LC_ALL, n.c_str())) return true;
    if (!std::filesystem::exists("/usr/share/i18n/locales/" + language)) return false;
    const std::string built = language + ".UTF-8";
    const std::string cmd =
        "localedef -i " + language + " -f UTF-8 '" + (dir.path() / built).string() + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    setenv("LOCPATH", dir.path().c_str(), 1);
    const bool ok = std::setlocale(LC_ALL, built.c_str()) != nullptr;
    unsetenv("LOCPATH");
    return ok;
}

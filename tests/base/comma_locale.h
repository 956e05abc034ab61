#pragma once

// Switches the process to a German locale (comma as decimal mark), compiled
// into the build tree, for tests that check nothing depends on the locale.

#include <clocale>
#include <cstdlib>

namespace qv {

inline bool UseCommaLocale() {
    setenv("LOCPATH", QUORVANE_TEST_LOCALE_DIR, 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

}  // namespace qv

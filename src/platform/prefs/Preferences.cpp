/*
 * Keeps two process-wide pointers that install() sets and the accessors hand out as references. An
 * accessor called while its pointer is null logs and aborts, so code that may run before install()
 * asks available() first. The stores are not deleted here.
 */
#include "platform/prefs/Preferences.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace hl {

namespace {
SecureStore* gSecure = nullptr;
PlainStore* gPlain = nullptr;
}  // namespace

SecureStore& Preferences::secure() {
    if (!gSecure) {
        Log::error("the preference store is used before the program opened it");
        std::abort();
    }
    return *gSecure;
}

PlainStore& Preferences::plain() {
    if (!gPlain) {
        Log::error("the settings store is used before the program opened it");
        std::abort();
    }
    return *gPlain;
}

bool Preferences::available() { return gSecure && gPlain; }

void Preferences::install(SecureStore* secure, PlainStore* plain) {
    gSecure = secure;
    gPlain = plain;
}

}  // namespace hl

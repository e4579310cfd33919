#pragma once
// Where game code finds the stores of the running program: the enciphered
// progress store and the plain settings store. The program sets both at
// start-up; tests may set their own.
#include "platform/prefs/PlainStore.h"
#include "platform/prefs/SecureStore.h"

namespace hl {

class Preferences {
public:
    static SecureStore& secure();
    static PlainStore& plain();
    static bool available();
    static void install(SecureStore* secure, PlainStore* plain);
};

}  // namespace hl

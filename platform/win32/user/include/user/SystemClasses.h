// Window classes every program finds registered without asking, like BUTTON, STATIC and EDIT,
// whose procedures live in libraries above USER. Such a library hands USER its registration
// function while the program starts; USER calls each one once, after its own dialog class and
// before the first window or class lookup.
#pragma once

namespace win32 {

using SystemClassRegistration = void (*)();
// Returns true, so that a library can record its registration in a static initialiser.
bool AddSystemClasses(SystemClassRegistration registration);

}  // namespace win32

/*
 * Turns a mangled type name into readable text, handing the input back unchanged when the
 * demangler fails.
 */
#include "di/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace di {

std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

} // namespace di

// Readable type names for logs and for the binding tables tests compare.
#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

namespace di {

std::string Demangle(const char* mangled);

template <class T>
std::string TypeName() {
    return Demangle(typeid(T).name());
}

inline std::string TypeName(const std::type_info& info) { return Demangle(info.name()); }

} // namespace di

#pragma once

#include <string_view>

namespace kestal {

// The short name the Registry reports for a service type ("ICompendium wasn't
// registered"). Compiler type names are mangled and differ between compilers,
// so each service type declares its own, next to its definition:
//
//     KESTAL_SERVICE_NAME(ICompendium)
//
// (inside namespace kestal). Retrieving a type without a name does not compile.
template <typename T> struct ServiceName;

} // namespace kestal

#define KESTAL_SERVICE_NAME(Type)                                                                            \
    template <> struct ServiceName<Type> { static constexpr std::string_view Value = #Type; };

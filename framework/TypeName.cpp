/*
 * Turns a type's mangled name into a short readable one, falling back to the raw name when
 * demangling fails.
 */
#include "framework/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace kestal::fw {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && readable ? readable.get() : type.name();
    // Cutting at '<' first keeps a "::" inside the template arguments from being taken for the
    // last one.
    name = name.substr(0, name.find('<'));
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

} // namespace kestal::fw

#pragma once

#include <string>
#include <typeinfo>

namespace kestal::fw {

// A type's name as written in code, without namespaces or template
// arguments ("kestal::Pool<int>" gives "Pool"), for log lines and lookups by
// type name.
std::string ShortTypeName(const std::type_info& type);

} // namespace kestal::fw

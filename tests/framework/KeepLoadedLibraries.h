#pragma once

#include <dlfcn.h>
#include <link.h>
#include <string>
#include <vector>

namespace kestal::fw::testing {

// LeakSanitizer names the library a leak comes from only while that library
// is loaded. Closing a window's display unloads the GL driver, so its leaks
// would be reported against an unknown module that no suppression can
// match (tests/lsan-suppressions.txt). Keeping every library loaded so far
// to the end of the process keeps them named.
inline void KeepLoadedLibrariesUntilExit() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace kestal::fw::testing

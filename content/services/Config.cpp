#include "content/services/Config.h"

#include "content/services/KestalUtility.h"
#include "framework/Files.h"
#include "framework/PersistentData.h"

#include <memory>

namespace kestal {

namespace {

std::unique_ptr<Config>& SharedInstance() {
    static std::unique_ptr<Config> instance;
    return instance;
}

} // namespace

Config& Config::Instance() {
    std::unique_ptr<Config>& instance = SharedInstance();
    if (!instance) {
        // Stored before reading, so a failed read still leaves the defaults in place.
        instance = std::make_unique<Config>();
        instance->persistentDataPath = fw::PersistentData::Folder().string();
        instance->Read();
    }
    return *instance;
}

void Config::Read() {
    const std::filesystem::path path = persistentDataPath + "/config.ini";
    if (!fw::FileExists(path)) {
        if (!fw::WriteFileAtomically(path, "skiplogo=0"))
            KestalUtility::Log("Couldn't create " + path.string(), 2);
        return;
    }
    const std::optional<std::string> text = fw::ReadAllText(path);
    if (!text) {
        KestalUtility::Log("Couldn't read " + path.string(), 2);
        return;
    }
    const auto contains = [&](std::string_view part) { return text->find(part) != std::string::npos; };
    if (contains("skiplogo=1"))
        skiplogo = true;
    if (contains("verbosity=10")) {
        verbosity = 10;
        KestalUtility::SetCurrentVerbosity(10);
    }
    if (contains("cobalt=1"))
        cobalt = true;
    if (contains("lang=en"))
        culture = "en";
    else if (contains("lang=ru"))
        culture = "ru";
    else if (contains("lang=zh"))
        culture = "zh-hans";
}

void Config::ResetForTests() {
    SharedInstance().reset();
}

} // namespace kestal

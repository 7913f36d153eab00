/*
 * Loads a few switches from a small text file into one shared Config. The first Instance call
 * creates the object, sets its folder and runs Read, which creates a missing file, logs a failed
 * read, or searches the text for known phrases. Switches that are not found keep their values, and
 * later Instance calls return the same object without reading again.
 */
#include "content/services/Config.h"

#include "framework/Files.h"
#include "framework/GameLog.h"
#include "framework/PersistentData.h"

#include <memory>

namespace kestal {

namespace {

// The switches are a few short words; a larger file is not ours to read.
constexpr std::size_t maxConfigBytes = 64 * 1024;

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
        // Read builds the file's path from this, so it has to be set first.
        instance->persistentDataPath = fw::PersistentData::Folder().string();
        instance->Read();
    }
    return *instance;
}

void Config::Read() {
    const std::filesystem::path path = persistentDataPath + "/config.ini";
    if (!fw::FileExists(path)) {
        if (!fw::WriteFileAtomically(path, "skiplogo=0"))
            fw::GameLog::Log("Couldn't create " + path.string(), fw::MessageLevel::Error);
        // On a fresh Config the defaults already equal what the new file says, so there is nothing
        // to parse.
        return;
    }
    const std::optional<fw::TextStart> start = fw::ReadTextStart(path, maxConfigBytes);
    if (!start) {
        fw::GameLog::Log("Couldn't read " + path.string(), fw::MessageLevel::Error);
        return;
    }
    if (start->more)
        fw::GameLog::Log(path.string() + " is larger than 64 KB; only its first 64 KB are read",
                         fw::MessageLevel::Warning);
    const std::string& text = start->text;
    const auto contains = [&](std::string_view part) { return text.find(part) != std::string::npos; };
    // A match can only turn the switch on; "skiplogo=0" leaves the field as it is and doesn't
    // clear it.
    if (contains("skiplogo=1"))
        skiplogo = true;
    if (contains("verbosity=10")) {
        verbosity = 10;
        // The log has to be told as well, since setting the field alone doesn't change what it
        // prints.
        fw::GameLog::SetCurrentVerbosity(10);
    }
    if (contains("cobalt=1"))
        cobalt = true;
    // The first match in this order wins, so a text with both "lang=ru" and "lang=en" gives "en".
    // With no match culture stays unset.
    if (contains("lang=en"))
        culture = "en";
    else if (contains("lang=ru"))
        culture = "ru";
    else if (contains("lang=zh"))
        culture = "zh-hans";
}

// The next Instance call builds a new Config and reads the file again. References taken before the
// reset dangle and must not be used.
void Config::ResetForTests() {
    SharedInstance().reset();
}

} // namespace kestal

/*
 * Loads JSON maps and writes text or JSON for the local games service, turning a parse error or a
 * failed write into an empty result or false plus a log line.
 */
#include "platform/service/LocalServiceFiles.h"

#include "content/json/SimpleJsonImporter.h"
#include "framework/Files.h"
#include "framework/JsonWriter.h"
#include "framework/Log.h"

namespace kestal::LocalServiceFiles {

std::optional<JsonMap> ReadMap(const std::filesystem::path& path) {
    const std::optional<std::string> text = fw::ReadAllText(path);
    if (!text)
        return std::nullopt;
    try {
        // An import that yields no map without throwing falls past the catch to the "is empty"
        // warning below.
        if (std::optional<JsonMap> map = SimpleJsonImporter::Import(*text, false))
            return map;
    } catch (const SimpleJsonException& error) {
        fw::Log(fw::MessageLevel::Warning,
                "Games service: " + path.string() + " is unreadable: " + error.what());
        return std::nullopt;
    }
    fw::Log(fw::MessageLevel::Warning, "Games service: " + path.string() + " is empty");
    return std::nullopt;
}

bool Write(const std::filesystem::path& path, std::string_view text) {
    std::error_code error;
    // The error code keeps a failed creation from throwing; the write below alone decides the
    // result.
    std::filesystem::create_directories(path.parent_path(), error);
    if (fw::WriteFileAtomically(path, text))
        return true;
    fw::Log(fw::MessageLevel::Error, "Games service: could not write " + path.string());
    return false;
}

bool WriteJson(const std::filesystem::path& path, const nlohmann::ordered_json& json) {
    return Write(path, fw::JsonWriter::Write(json, 2));
}

} // namespace kestal::LocalServiceFiles

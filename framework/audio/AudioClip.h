#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace kestal::fw {

// A sound resource found by path. The samples are decoded by the audio
// device the first time the clip is played, so listing a folder of music
// costs nothing until a track is chosen.
class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path file)
        : _name(std::move(name)), _file(std::move(file)) {}

    // The resource path the clip was loaded by ("music/background/track1").
    const std::string& Name() const { return _name; }
    const std::filesystem::path& File() const { return _file; }

    // Decoded samples, owned here so that every source playing the clip
    // shares one copy. Only the mixer device reads or fills this.
    std::shared_ptr<Mix_Chunk>& DecodedChunk() const { return _chunk; }

private:
    std::string _name;
    std::filesystem::path _file;
    mutable std::shared_ptr<Mix_Chunk> _chunk;
};

} // namespace kestal::fw

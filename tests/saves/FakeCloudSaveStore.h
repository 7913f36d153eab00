#pragma once

#include "saves/ICloudSaveStore.h"

#include <string>

namespace kestal::test {

// The cloud copy as one string in memory, counting writes.
class FakeCloudSaveStore : public ICloudSaveStore {
public:
    std::string ReadCloudSavedGame() override { return Text; }
    void WriteCloudSavedGame(std::string_view saveText) override {
        Text = saveText;
        ++Writes;
    }

    std::string Text;
    int Writes = 0;
};

} // namespace kestal::test

#pragma once

#include "framework/App.h"
#include "framework/Component.h"
#include "framework/GameObject.h"
#include "tests/support/StaticServices.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal::fw::testing {

// Writes "<object>.<callback>" to a shared journal for every callback, so a
// test can compare the order of a whole frame.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : _journal(journal) {}

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Note(const std::string& what) { _journal.push_back(Name() + "." + what); }

private:
    std::vector<std::string>& _journal;
};

// Fresh static services per test, and a frame of a given length.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetStaticServices(); }
    void TearDown() override { test::ResetStaticServices(); }

    void Frame(double seconds = 1.0 / 60) { App::RunFrame(seconds); }
    GameObject* Recorded(const std::string& name, GameObject* parent = nullptr) {
        auto* object = GameObject::Create(name, parent);
        object->AddComponent<Recorder>(journal);
        return object;
    }
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};

} // namespace kestal::fw::testing

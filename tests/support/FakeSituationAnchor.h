/*
 * Lets a test drive a situation and then read from public fields what the verb token was told.
 * Initialise supplies the verb and controller that the identity queries depend on; until then the
 * id is empty, the token is not transient and the controller is null. Recorded display calls
 * overwrite the last value or add to a count, so their order is not kept.
 */
#pragma once

#include "seams/ISituationAnchor.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal::test {

// A verb token without a view. It takes its id, transience and primary slot
// from the verb it is initialised with, and records what it is asked to show.
class FakeSituationAnchor : public ISituationAnchor {
public:
    explicit FakeSituationAnchor(std::string saveLocationInfo = "0_0")
        : _saveLocationInfo(std::move(saveLocationInfo)) {}

    std::string EntityId() const override { return _verb ? _verb->Id() : std::string(); }
    kestal::SituationController* SituationController() const override { return _controller; }
    // Read back exactly as set, with no id added.
    std::string SaveLocationInfo() const override { return _saveLocationInfo; }
    void SetSaveLocationInfo(std::string location) override { _saveLocationInfo = std::move(location); }
    bool IsTransient() const override { return _verb && _verb->Transient(); }
    bool EditorIsActive() const override { return _editorActive; }
    void DisplayAsOpen() override { isOpen = true; }
    void DisplayAsClosed() override { isOpen = false; }
    void Initialise(std::shared_ptr<IVerb> verb, kestal::SituationController& controller, Heart&) override {
        _verb = std::move(verb);
        // Not owned, so the controller must outlive any use of this pointer.
        _controller = &controller;
    }
    void DisplayMiniSlot(const std::vector<std::shared_ptr<SlotSpecification>>& ongoingSlots) override {
        miniSlotCount = static_cast<int>(ongoingSlots.size());
    }
    void DisplayTimeRemaining(float, float timeRemaining, EndingFlavour) override {
        lastTimeRemaining = timeRemaining;
        ++timeDisplays;
    }
    void DisplayStackInMiniSlot(const std::vector<std::shared_ptr<IElementStack>>&) override {}
    void DisplayComplete() override { ++completeDisplays; }
    // Counts repeats too: the first call sees 0 and returns true, the second sees 1 and returns
    // false.
    bool Retire() override { return retireCalls++ == 0; }
    void SetCompletionCount(int newCount) override { completionCount = newCount; }
    void SetGlowColor(TokenGlowColor) override {}
    void ShowGlow(bool, bool) override {}
    void SetEditorActive(bool active) override { _editorActive = active; }
    std::shared_ptr<SlotSpecification> GetPrimarySlotSpecificationForVerb() const override {
        // Falls back to a newly created primary slot both before Initialise and for a verb that
        // has none.
        auto slot = _verb ? _verb->PrimarySlotSpecification() : nullptr;
        return slot ? slot : SlotSpecification::CreatePrimarySlotSpecification();
    }
    // Drops an earlier override, so overrideIcon does not keep an icon that the base one has
    // replaced.
    void DisplayBaseIcon(const IVerb&) override { overrideIcon.clear(); }
    void DisplayOverrideIcon(const std::string& icon) override { overrideIcon = icon; }
    TablePosition3 OngoingSlotPosition() const override { return {}; }

    bool isOpen = false;
    int miniSlotCount = 0;
    float lastTimeRemaining = 0;
    int timeDisplays = 0;
    int completeDisplays = 0;
    int retireCalls = 0;
    // Stays at -1 until a count is set, which tells that apart from a count of 0.
    int completionCount = -1;
    std::string overrideIcon;

private:
    std::shared_ptr<IVerb> _verb;
    kestal::SituationController* _controller = nullptr;
    std::string _saveLocationInfo;
    bool _editorActive = false;
};

} // namespace kestal::test

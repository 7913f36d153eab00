#pragma once

#include "seams/ISituationAnchor.h"
#include "tabletop/tokens/DraggableToken.h"

#include <memory>
#include <string>

namespace kestal::test {

// A verb token on the table for card tests, until the situation views
// exist: a draggable token that stands for one situation. A card dropped on
// it decides what happens through the situation's rules; the token only
// remembers how the situation showed itself (open, glowing). The fake
// window's slots have no view, so a card a situation takes stays drawn where
// it was let go.
class VerbTokenDouble : public DraggableToken, public ISituationAnchor {
public:
    // A token object named "Verb_<id>" on the parent at a position.
    static constexpr float Width = 140.0f;
    static VerbTokenDouble& Create(fw::GameObject& parent, const std::string& verbId, fw::Vec2 position);
    // The token made on an object, as an object template builds it.
    static VerbTokenDouble& Build(fw::GameObject& object);
    std::shared_ptr<VerbTokenDouble> Shared();

    std::string EntityId() const override { return _verb ? _verb->Id() : std::string(); }
    kestal::SituationController* SituationController() const override { return _controller; }
    std::string SaveLocationInfo() const override { return DraggableToken::SaveLocationInfo(); }
    void SetSaveLocationInfo(std::string location) override {
        DraggableToken::SetSaveLocationInfo(std::move(location));
    }
    bool IsTransient() const override { return _verb && _verb->Transient(); }
    bool EditorIsActive() const override { return false; }
    void DisplayAsOpen() override { ++openDisplays; }
    void DisplayAsClosed() override {}
    void Initialise(std::shared_ptr<IVerb> verb, kestal::SituationController& controller, Heart&) override {
        _verb = std::move(verb);
        _controller = &controller;
    }
    void DisplayMiniSlot(const std::vector<std::shared_ptr<SlotSpecification>>&) override {}
    void DisplayTimeRemaining(float, float, EndingFlavour) override {}
    void DisplayStackInMiniSlot(const std::vector<std::shared_ptr<IElementStack>>&) override {}
    void DisplayComplete() override {}
    bool Retire() override { return DraggableToken::Retire(); }
    void SetCompletionCount(int) override {}
    // The token's other glow setters stay in view beside the one both bases declare.
    using DraggableToken::SetGlowColor;
    void SetGlowColor(TokenGlowColor kind) override { DraggableToken::SetGlowColor(kind); }
    void ShowGlow(bool glowState, bool instant) override;
    void SetEditorActive(bool) override {}
    std::shared_ptr<SlotSpecification> GetPrimarySlotSpecificationForVerb() const override;
    void DisplayBaseIcon(const IVerb&) override {}
    void DisplayOverrideIcon(const std::string&) override {}
    // The middle of the token.
    TablePosition3 OngoingSlotPosition() const override;
    DraggableToken* AsDraggableToken() override { return this; }
    fw::GameObject* SceneObject() override { return &Owner(); }

    // A dragged card decides what a drop on the token does.
    void OnDrop(fw::PointerEventData& event) override;
    bool CanInteractWithTokenDroppedOn(IElementStack&) override { return false; }
    bool CanInteractWithTokenDroppedOn(ISituationAnchor*) override { return false; }
    void InteractWithTokenDroppedOn(IElementStack&) override {}
    void InteractWithTokenDroppedOn(ISituationAnchor&) override {}
    void OnPointerClick(fw::PointerEventData&) override {}
    void ReturnToTabletop(Context) override {}
    void NotifyChroniclerPlacedOnTabletop() override {}

    int openDisplays = 0;
    bool glowing = false;

private:
    std::shared_ptr<IVerb> _verb;
    kestal::SituationController* _controller = nullptr;
};

} // namespace kestal::test

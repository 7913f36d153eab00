#pragma once

#include "tabletop/cards/ElementStackToken.h"

namespace kestal {

// A card that is only a place: the drop zone as a kind of its own, with
// fixed answers. It is one unique card with no aspects, never merges, never
// takes part in a drop and goes back to the table when dropped on a verb.
class DropZoneToken : public ElementStackToken {
public:
    static constexpr const char* TemplateName = "DropZoneToken";

    std::string EntityId() const override { return DropZoneId; }
    std::string Label() const override { return {}; }
    std::string Icon() const override { return {}; }
    std::optional<std::string> UniquenessGroup() const override { return std::string(); }
    bool Unique() const override { return true; }
    bool Decays() const override { return false; }
    bool MarkedForConsumption() const override { return false; }
    void SetMarkedForConsumption(bool) override {}
    int Quantity() const override { return 1; }
    // A new, empty one at each read; writing is ignored.
    const kestal::IlluminateLibrarian& IlluminateLibrarian() const override;
    kestal::IlluminateLibrarian& IlluminateLibrarian() override;
    void SetIlluminateLibrarian(kestal::IlluminateLibrarian) override {}
    OrderedMap<int> GetCurrentMutations() const override { return {}; }
    OrderedMap<std::string> GetCurrentIlluminations() const override { return {}; }
    OrderedMap<std::vector<MorphDetails>> GetXTriggers() const override { return {}; }
    AspectsDictionary GetAspects(bool = true) const override { return {}; }
    std::vector<std::shared_ptr<SlotSpecification>>
    GetChildSlotSpecificationsForVerb(const std::string&) const override {
        return {};
    }
    bool HasChildSlotsForVerb(const std::string&) const override { return false; }
    bool AllowsIncomingMerge() const override { return false; }
    bool AllowsOutgoingMerge() const override { return false; }
    bool CanInteractWithTokenDroppedOn(IElementStack&) override { return false; }
    bool CanInteractWithTokenDroppedOn(ISituationAnchor*) override { return false; }
    void SetMutation(const std::string&, int, bool) override {}
    void Flip(bool, bool) override {}
    void OnDrop(fw::PointerEventData&) override {}
    void InteractWithTokenDroppedOn(IElementStack&) override {}
    void SendStackToNearestValidSlot() override {}
    void InteractWithTokenDroppedOn(ISituationAnchor& verbToken) override;
    void ReturnToTabletop(Context context) override;
    void OnPointerClick(fw::PointerEventData& event) override;
    // Only the stacks model (limbo's when it has none), with the glow off.
    using ElementStackToken::Populate;
    void Populate();

private:
    mutable kestal::IlluminateLibrarian _noIlluminations;
};

} // namespace kestal

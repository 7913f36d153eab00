/*
 * Create makes a named object under the parent, Build fits it with a rectangle, a face and the
 * token component, and the overrides add small test behaviour on top of DraggableToken.
 */
#include "tests/support/VerbTokenDouble.h"

#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"

namespace kestal::test {

VerbTokenDouble& VerbTokenDouble::Create(fw::GameObject& parent, const std::string& verbId,
                                         fw::Vec2 position) {
    // A verb id of "work" gives "Verb_work", the name SceneDriver::Verb looks for.
    VerbTokenDouble& token = Build(*fw::GameObject::Create("Verb_" + verbId, &parent));
    token.RectTransform().SetAnchoredPosition(position);
    return token;
}

VerbTokenDouble& VerbTokenDouble::Build(fw::GameObject& object) {
    object.AddComponent<fw::UiRect>()->SetSizeDelta({Width, Width});
    auto* face = object.AddComponent<fw::Image>();
    face->SetColour(fw::Colour::FromBytes(90, 70, 110));
    // Rounding by half the width turns the square into a disc.
    face->SetRoundedRect(static_cast<int>(Width / 2));
    return *object.AddComponent<VerbTokenDouble>();
}

std::shared_ptr<VerbTokenDouble> VerbTokenDouble::Shared() {
    // Shares ownership with the token's existing owner; a new shared_ptr made from this would
    // delete it a second time.
    return std::static_pointer_cast<VerbTokenDouble>(shared_from_this());
}

void VerbTokenDouble::ShowGlow(bool glowState, bool instant) {
    // Keeps the latest request where a test can read it.
    glowing = glowState;
    DraggableToken::ShowGlow(glowState, instant);
}

std::shared_ptr<SlotSpecification> VerbTokenDouble::GetPrimarySlotSpecificationForVerb() const {
    // A token with no verb and a verb with no primary slot both fall back to a newly created
    // default slot.
    auto slot = _verb ? _verb->PrimarySlotSpecification() : nullptr;
    return slot ? slot : SlotSpecification::CreatePrimarySlotSpecification();
}

TablePosition3 VerbTokenDouble::OngoingSlotPosition() const {
    const fw::Vec3 middle = RectTransform().AnchoredPosition3D();
    return {middle.x, middle.y, middle.z};
}

void VerbTokenDouble::OnDrop(fw::PointerEventData&) {
    // A drop while no token is being dragged does nothing. The cast passes this token as a
    // situation anchor.
    if (DraggableToken* dragged = itemBeingDragged.Get())
        dragged->InteractWithTokenDroppedOn(static_cast<ISituationAnchor&>(*this));
}

} // namespace kestal::test

#pragma once

#include "framework/Component.h"
#include "tests/support/FakeSituationDetails.h"

namespace kestal::test {

// A situation window as a scene component, for tests of what builds windows
// from an object template: the fake window's rules and records on an object.
class SituationWindowDouble : public fw::Component, public FakeSituationDetails {
public:
    SituationWindowDouble(std::shared_ptr<const ICompendium> compendium, IElementStacksManager* table)
        : FakeSituationDetails(std::move(compendium), table) {}
};

} // namespace kestal::test

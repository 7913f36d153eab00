#pragma once

#include "content/model/SlotSpecification.h"
#include "tests/support/CompendiumBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal::test {

// A slot labelled with its own id that takes cards with these aspects.
std::shared_ptr<SlotSpecification> SlotSpec(const std::string& id, AspectsDictionary required = {});

// The workshop the slot scene tests play in, added to a builder: the aspect
// "heat"; the "work" verb, whose slot "fire" (labelled "Fire") takes warm
// cards; warm "ash"; a hidden warm "secret"; a warm "lantern" that opens
// the given slots; the craftable "burn" of work, which needs heat, keeps a
// "tend" slot and draws one card from "embers" and two from "smoke" (both
// of ash) while it runs for half a minute; and the legacy "start". Returns
// the fire slot, for a test to give it more rules.
SlotSpecification& AddWorkshop(CompendiumBuilder& content,
                               std::vector<std::shared_ptr<SlotSpecification>> lanternSlots);

} // namespace kestal::test

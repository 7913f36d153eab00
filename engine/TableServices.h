#pragma once

namespace kestal {

class Character;
class ICompendium;
class IDice;
class INotifier;
class ITabletopManager;
class SituationsCatalogue;
class StackManagersCatalogue;

// What the heart and every situation use while the game runs. The game scene
// makes these objects at start-up, registers them and builds this once from
// the same objects for its heart and its situation builder, so play itself
// never looks a service up. The scene keeps them alive for as long as it
// plays; the heart and the situations only use them (the catalogue owns the
// situations, so a situation owning the catalogue would keep both alive for
// ever). Every member but the notifier is required.
struct TableServices {
    ICompendium* compendium = nullptr;
    // The run's character: executions, decks, legacy records.
    Character* character = nullptr;
    // Every chance of the rules is rolled on it.
    IDice* dice = nullptr;
    ITabletopManager* tabletop = nullptr;
    SituationsCatalogue* situations = nullptr;
    StackManagersCatalogue* stackManagers = nullptr;
    // Null where nothing shows notices (image burns are then skipped).
    INotifier* notifier = nullptr;
};

} // namespace kestal

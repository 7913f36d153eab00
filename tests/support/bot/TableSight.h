#pragma once

#include "framework/gfx/Vec2.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestal::fw {
class GameObject;
} // namespace kestal::fw

namespace kestal {
class ElementStackToken;
class IRecipeSlot;
class RecipeSlot;
class SituationController;
class SituationToken;
class SituationWindow;
class TabletopManager;
} // namespace kestal

namespace kestal::test {

class SceneDriver;

// What a player sees of the game scene at one moment, read from the views'
// own public state: the cards lying on the table where a finger can reach
// them, the verb tokens with the state their windows show, and the slots of
// those windows with what each would take. It changes nothing.
class TableSight {
public:
    struct Verb {
        SituationController* situation = nullptr;
        SituationToken* token = nullptr;
        SituationWindow* window = nullptr;
        std::string verbId;
        bool unstarted = false;
        bool ongoing = false;
        // Results wait in the window (the token shows their badge).
        bool complete = false;
    };
    struct Slot {
        std::shared_ptr<IRecipeSlot> slot;
        RecipeSlot* view = nullptr;
        bool primary = false;
        bool greedy = false;
        bool filled = false;
    };

    TableSight(const SceneDriver& driver, const TabletopManager& manager);

    // Face-up cards on the table that are not on their way somewhere and
    // show a part where a finger can take them.
    const std::vector<ElementStackToken*>& Cards() const { return _cards; }
    // The verb tokens and cards lying over table cards that no finger can
    // reach, each once: moved aside, the card comes into reach.
    const std::vector<fw::GameObject*>& Covers() const { return _covers; }
    // Every card on the table, in reach or not, at rest or on its way.
    const std::vector<ElementStackToken*>& CardsOnTable() const { return _onTable; }
    const std::vector<Verb>& Verbs() const { return _verbs; }
    // The window open on the table, if any (the bot keeps at most one).
    const Verb* OpenWindow() const;
    // The empty slots a player can fill: the starting slots of an unstarted
    // window, the ongoing ones of a running one; greedy slots fill
    // themselves.
    static std::vector<Slot> FillableSlots(const Verb& verb);
    // The cards that slot would take.
    std::vector<ElementStackToken*> CardsFitting(const IRecipeSlot& slot) const;
    // The start button of the window can be pressed: a recipe was found.
    static bool CanStart(const Verb& verb);
    // The centre of the object is on screen and the topmost thing there is
    // the object itself or one of its parts.
    static bool Reachable(const SceneDriver& driver, fw::GameObject& object);
    // The verb token lying over this one's middle, when another verb's
    // hides it.
    SituationToken* TokenOver(const SceneDriver& driver, const Verb& verb) const;
    // A point of bare table cloth on screen with that much cloth all round
    // it, away from the interface at the top and bottom; nothing when the
    // screen has none.
    static std::optional<fw::Vec2> BareCloth(const SceneDriver& driver, const TabletopManager& manager,
                                             float clearance);
    // A point of the object on screen where the topmost thing is the
    // object or a part of it: its middle, or nearer an edge when that is
    // covered; nothing when no such point is found.
    static std::optional<fw::Vec2> GrabPoint(const SceneDriver& driver, fw::GameObject& object);
    // The topmost thing under the screen point is the object or a part of
    // it.
    static bool Hits(const SceneDriver& driver, fw::Vec2 point, const fw::GameObject& object);

private:
    std::vector<ElementStackToken*> _cards;
    std::vector<fw::GameObject*> _covers;
    std::vector<ElementStackToken*> _onTable;
    std::vector<Verb> _verbs;
};

} // namespace kestal::test

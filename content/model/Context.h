#pragma once

namespace kestal {

// Why a card moves or changes; some rules treat the player's own actions apart.
class Context {
public:
    enum class ActionSource {
        Unknown = 0,
        Loading = 1,
        PlayerDrag = 2,
        PlayerClick = 3,
        PlayerDumpAll = 4,
        SituationStoreStacks = 5,
        SituationEffect = 6,
        SituationResults = 7,
        GreedySlot = 8,
        AnimEnd = 9,
        Retire = 10,
        Debug = 11,
        ChangeTo = 12,
        DoubleClickSend = 13,
        Purge = 14,
        Split = 15,
        Merge = 16,
    };

    explicit Context(ActionSource source) : actionSource(source) {}

    // Dragging, clicking and dumping all are the player's; everything else is the game's.
    bool IsManualAction() const {
        return actionSource == ActionSource::PlayerDrag || actionSource == ActionSource::PlayerClick ||
               actionSource == ActionSource::PlayerDumpAll;
    }

    ActionSource actionSource;
};

} // namespace kestal

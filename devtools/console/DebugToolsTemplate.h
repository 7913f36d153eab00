#pragma once

namespace kestal::fw {
class GameObject;
}

namespace kestal {

class DebugTools;

// The developer console's panel, built in code on a canvas of its own above
// the table's: the id field with its suggestion box, a grid of command
// buttons with the roll queue, the debug save slots and, hanging under them,
// the editor of the open situation. Every button is a thumb's height; the
// panel keeps to the right of the screen, below the table's pause and speed
// buttons, so the table stays in reach for the card and verb clicks that
// fill the field. It is built switched off.
class DebugToolsTemplate {
public:
    static constexpr const char* ObjectName = "DebugTools";
    // Above the table's windows and notices.
    static constexpr int SortOrder = 900;
    static constexpr float ButtonHeight = 76;
    static constexpr float CellWidth = 120;
    static constexpr float Gap = 6;
    static constexpr int Columns = 6;
    static constexpr float SuggestionHeight = 60;
    static constexpr int VisibleSuggestions = 5;

    static DebugTools* Build();

private:
    static void BuildField(fw::GameObject& panel, DebugTools& console);
    static void BuildCommands(fw::GameObject& panel, DebugTools& console);
    static void BuildRollQueue(fw::GameObject& panel, DebugTools& console);
    static void BuildSaveSlots(fw::GameObject& panel, DebugTools& console);
    static void BuildSituationEditor(fw::GameObject& panel, DebugTools& console);
    static void BuildSuggestionBox(fw::GameObject& panel, DebugTools& console);
};

} // namespace kestal

#pragma once

namespace kestal {

// Snapping of table positions to the grid the settings choose, for the
// tokens the table places: cards step 120 x 180 per grid unit, verb tokens
// 90 x 130. A grid of 0 or less (the default) leaves positions alone.
class GridSnapping {
public:
    static float GridSnapSize();
    static void SetGridSnapSize(float size);

    // Rounds x and y to the grid, halves to even; z is unchanged.
    template <typename Vector3> static Vector3 SnapToGrid(Vector3 v, bool card) {
        if (GridSnapSize() <= 0)
            return v;
        v.x = SnapCoordinate(v.x, GridSnapSize() * (card ? 120.0f : 90.0f));
        v.y = SnapCoordinate(v.y, GridSnapSize() * (card ? 180.0f : 130.0f));
        return v;
    }
    static float SnapCoordinate(float value, float step);

    static void ResetForTests();
};

} // namespace kestal

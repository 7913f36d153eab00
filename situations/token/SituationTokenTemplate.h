#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

// The verb token's object template ("SituationToken"), built in code. All
// sizes are in table units; at the table's default zoom on a phone the
// token is about 85 dp across, the dump button's touch area 50 dp.
//
// Back to front: the verb-bar selection ring and the glow; the still parts
// (shadow, body and the verb's art), drawn as one picture that a running
// countdown never recomposes; the countdown (a ring round the art and the
// time on a badge at its foot) with its motes; the ongoing slot's small
// circle on the upper left; the results badge on the upper right; and the
// dump button on the lower right.
class SituationTokenTemplate {
public:
    static constexpr fw::Vec2 TokenSize{150.0f, 150.0f};
    static constexpr float ArtDiameter = 124.0f;
    static constexpr fw::Vec2 ShadowOffset{3.0f, -5.0f};
    static constexpr float ShadowSpread = 2.0f;
    static constexpr float GlowSpread = 10.0f;
    static constexpr float SelectedGlowSpread = 14.0f;
    static constexpr float SelectedGlowThickness = 0.1f;
    // The ring lies on the body's rim, outside the art.
    static constexpr float RingThickness = 0.1f;
    static constexpr fw::Vec2 CountdownBadgeSize{92.0f, 34.0f};
    static constexpr float CountdownBadgeY = -70.0f;
    static constexpr float CountdownFontSize = 22.0f;
    static constexpr float MoteRadius = 74.0f;
    static constexpr float MiniSlotDiameter = 52.0f;
    static constexpr fw::Vec2 MiniSlotCentre{-54.0f, 54.0f};
    // Square card art fits inside the round slot.
    static constexpr float MiniSlotArtSize = 36.0f;
    static constexpr float MiniSlotRimThickness = 0.1f;
    static constexpr float GreedyMarkDiameter = 64.0f;
    static constexpr float GreedyMarkThickness = 0.16f;
    static constexpr float CompletionBadgeDiameter = 42.0f;
    static constexpr fw::Vec2 CompletionBadgeCentre{54.0f, 54.0f};
    static constexpr float CompletionFontSize = 22.0f;
    static constexpr float DumpButtonDiameter = 50.0f;
    static constexpr float DumpIconSize = 30.0f;
    // The dump button's touch area, centred on it; it reaches past the
    // token's edge so that a finger finds it without covering the art.
    static constexpr float DumpTouchSize = 88.0f;
    static constexpr fw::Vec2 DumpButtonCentre{54.0f, -54.0f};

    static constexpr fw::Colour Body = fw::Colour::FromBytes(34, 30, 32);
    static constexpr fw::Colour LightweightBody = fw::Colour::FromBytes(196, 188, 170);
    static constexpr fw::Colour Shadow = fw::Colour::FromBytes(0, 0, 0, 120);
    static constexpr fw::Colour RingTrack = fw::Colour::FromBytes(255, 255, 255, 34);
    static constexpr fw::Colour CountdownBadge = fw::Colour::FromBytes(18, 16, 18, 230);
    static constexpr fw::Colour Mote = fw::Colour::FromBytes(255, 240, 200, 170);
    static constexpr fw::Colour MiniSlotRim = fw::Colour::FromBytes(148, 226, 239, 200);
    static constexpr fw::Colour DumpButton = fw::Colour::FromBytes(46, 56, 78);
    static constexpr fw::Colour DumpButtonHover = fw::Colour::FromBytes(70, 86, 118);

    // Registers the template with the framework's blueprints; the game
    // scene calls it before it builds a situation.
    static void Register();
    static void Build(fw::GameObject& root);
};

} // namespace kestal

#pragma once

#include "framework/Component.h"
#include "framework/gfx/Painter.h"
#include "framework/gfx/Rect.h"
#include "framework/gfx/Vec2.h"

#include <cstdint>
#include <optional>

namespace kestal::fw {

struct DrawContext;

// Draws its object and everything below it (a card: frame, art, label,
// badge) as one picture. The subtree is composed once into an offscreen
// layer of the painter, at the size it is seen on screen, and that single
// texture is drawn frame after frame while nothing inside changes.
//
// - Anything that changes how the inside looks makes the picture stale:
//   a graphic's colour, tint, sprite, text, font or settings, a graphic or
//   an object inside switched on or off, added, removed or reordered, a
//   rectangle inside moved, turned or resized, the group's own size, a
//   canvas group inside changing its alpha. A fade running inside (a glow
//   fading in) recomposes every frame until it ends, then no more.
// - Moving, turning in the plane or scaling the group itself, and the alpha
//   of canvas groups on or above its object, only change how the picture is
//   drawn: a group drawn at alpha 0.5 looks like its subtree drawn at 0.5.
// - When the group's size on screen changes notably (a zoom), it composes
//   again at the new size; a zoom in progress recomposes at most every
//   fifth of a doubling, and once more where it settles.
// - Raycasts and pointer events walk the objects as always and never see
//   the picture.
// - Seen turned away, in perspective (turning about its vertical axis),
//   where the renderer cannot draw offscreen, or while something inside has
//   a canvas group that ignores the groups above it (an effect that stays
//   in sight as its card fades: a picture is drawn at one alpha), the
//   subtree is drawn directly as if the group were not there.
//
// The object needs a rectangle of some size: the picture's scale on screen
// is measured on it. Whatever is animated every frame (particles, a
// pulsing glow) belongs outside the composed object, beside it, or it is
// composed every frame; particles simulated in world space are drawn where
// the picture was composed.
class ComposedGroup : public Component {
public:
    ComposedGroup();
    ~ComposedGroup() override;
    ComposedGroup(const ComposedGroup&) = delete;
    ComposedGroup& operator=(const ComposedGroup&) = delete;

    // Composes again at the next frame drawn.
    void Invalidate() { _stale = true; }
    bool IsStale() const { return _stale; }
    // How many times the picture has been composed.
    int Compositions() const { return _compositions; }
    // The area of the last picture in the object's own space.
    const Rect& ComposedBounds() const { return _bounds; }
    // The owner id of its layer in the painter.
    std::uint64_t LayerId() const { return _id; }

    // Marks the enabled groups on the object and on every object above it
    // stale. Whatever changes how something looks calls it.
    static void InvalidateFrom(const GameObject* object);
    // The same for the groups on that object alone.
    static void InvalidateHeldBy(const GameObject& object);

    // How the group is drawn this frame: its picture (the painter's layer
    // on a screen quad at an alpha), nothing at all (wholly outside the
    // visible area, or transparent), or its subtree directly.
    struct Picture {
        std::uint64_t layer;
        Quad quad;
        float alpha;
    };
    enum class Drawing { Picture, Nothing, Directly };
    // For the canvas renderer, on meeting the group's object: composes the
    // picture first when it is stale.
    Drawing Prepare(const DrawContext& context, const Rect& visibleArea, std::optional<Picture>& picture);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Screen pixels per unit of the object's space along each axis, while
    // its rectangle is seen flat and facing the viewer.
    static bool FlatScale(const DrawContext& context, const Rect& local, Vec2& scale);
    bool NeedsComposing(const DrawContext& context, Vec2 scale) const;
    // The area below the object that has something to draw, in its space.
    Rect ContentBounds() const;
    // Whether an object below has an enabled canvas group ignoring the
    // groups above it.
    bool HoldsIndependentGroup() const;
    bool Compose(const DrawContext& context, Vec2 scale, const Rect& content);
    // Out of the holders' list; also on a group freed without its destroy
    // pass, so the list never points at it.
    void Unlist();

    std::uint64_t _id;
    // The object it is listed under, once created; only a key, never read.
    const GameObject* _listedUnder = nullptr;
    bool _stale = true;
    int _compositions = 0;
    Rect _bounds;
    Vec2 _composedScale;
    Vec2 _lastScale;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
};

} // namespace kestal::fw

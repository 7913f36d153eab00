/*
 * Lays out a string in a rectangle, draws it and tells which link lies under a screen point.
 * Setters mark the layout dirty and LayoutAt rebuilds it at the next request, so several edits in
 * a row cost one build. Draw asks for a layout at the scale the text has on screen; Layout reuses
 * the last scale, so measuring and hit testing do not rebuild for scale. Link colours are kept by
 * link id and looked up while drawing, so changing one leaves the layout alone.
 */
#include "framework/ui/Text.h"

#include "framework/GameObject.h"
#include "framework/gfx/TextDrawing.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace kestal::fw {

namespace {

// Raster scales come in quarter steps of a power of two, so a camera zoom
// re-rasterises text a few times rather than every frame.
float QuantiseScale(float scale) {
    // Written as a negation so that NaN lands here too, along with zero and negative scales, which
    // have no usable logarithm.
    if (!(scale > 0.0f)) {
        return 1.0f;
    }
    // For 1.1 the logarithm is about 0.14, times 4 is 0.55, which rounds to 1 and gives 2^0.25,
    // about 1.19. A scale of 1.05 rounds to 0 and gives 1.
    return std::clamp(std::exp2(std::round(std::log2(scale) * 4.0f) / 4.0f), 0.25f, 8.0f);
}

// Shoelace sign of the screen quad: the corners run clockwise (y up) when
// the front faces the viewer.
bool FacesAway(const Quad& quad) {
    // The sum is twice the signed area, but only its sign matters. A quad seen edge-on sums to
    // zero and counts as facing the viewer.
    float area = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vec2& a = quad[i];
        const Vec2& b = quad[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    return area > 0.0f;
}

} // namespace

void Text::Relayout() {
    _dirty = true;
    Changed();
}

void Text::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        // Link colours belong to the links of the text they were set on.
        _linkColours.clear();
        Relayout();
    }
}

void Text::SetFont(std::shared_ptr<const FontAsset> font) {
    // The edit runs once, before EditSettings returns, so it may capture by reference and move the
    // argument out. Nothing is compared, so setting the same font again still marks the layout
    // dirty.
    EditSettings([&](TextSettings& settings) { settings.font = std::move(font); });
}

void Text::SetFontSize(float size) {
    EditSettings([&](TextSettings& settings) { settings.fontSize = size; });
}

void Text::SetBold(bool bold) {
    EditSettings([&](TextSettings& settings) { settings.bold = bold; });
}

void Text::SetItalic(bool italic) {
    EditSettings([&](TextSettings& settings) { settings.italic = italic; });
}

void Text::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    EditSettings([&](TextSettings& settings) {
        settings.horizontal = horizontal;
        settings.vertical = vertical;
    });
}

void Text::SetMargins(Margins margins) {
    if (margins != _margins) {
        _margins = margins;
        Relayout();
    }
}

// Never negative: margins wider than the rectangle, or no rectangle at all, give zero.
Vec2 Text::BoxSize() const {
    const UiRect* rect = Rectangle();
    const Vec2 size = rect ? rect->Size() : Vec2{};
    return {std::max(0.0f, size.x - _margins.left - _margins.right),
            std::max(0.0f, size.y - _margins.top - _margins.bottom)};
}

const TextLayoutResult& Text::LayoutAt(float pixelScale) {
    const Vec2 box = BoxSize();
    // Comparing the box catches a changed size even when nobody set the dirty flag. The raster
    // scale is part of the settings a build uses, so it is stored before building.
    if (_dirty || box != _layoutBox || pixelScale != _settings.pixelScale) {
        _settings.pixelScale = pixelScale;
        // The result is replaced in place: a reference returned earlier now shows the new layout,
        // and a loop over its runs must not make a call that rebuilds.
        _layout = TextLayout::Build(_text, _settings, box);
        _layoutBox = box;
        _dirty = false;
        ++_layouts;
    }
    return _layout;
}

const TextLayoutResult& Text::Layout() {
    return LayoutAt(_settings.pixelScale);
}

float Text::PreferredWidth() {
    // Works on a copy, so the kept layout and its settings stay as they are. The huge box keeps
    // the width from being limited by the rectangle. Each call builds anew, and LayoutCount does
    // not include it.
    TextSettings unwrapped = _settings;
    unwrapped.wrap = false;
    unwrapped.autoSize = false;
    return TextLayout::Build(_text, unwrapped, {1e6f, 1e6f}).size.x + _margins.left + _margins.right;
}

Rect Text::DrawnBounds() {
    const Rect box = Graphic::DrawnBounds();
    if (_text.empty()) {
        return box;
    }
    const float left = box.x + _margins.left;
    const float top = box.Max().y - _margins.top;
    // Starts from the graphic's own bounds and only grows. With no margins and a box starting at x
    // = 100, a run 20 high at x = 0 has an overhang of 5 and moves the left edge to 95.
    Vec2 min = box.Min();
    Vec2 max = box.Max();
    for (const TextRun& run : Layout().runs) {
        // Room for glyphs reaching past their advance (italics, accents).
        const float overhang = run.height / 4.0f;
        min = {std::min(min.x, left + run.x - overhang),
               std::min(min.y, top - run.y - run.height - overhang)};
        max = {std::max(max.x, left + run.x + run.width + overhang), std::max(max.y, top - run.y + overhang)};
    }
    return Rect::MinMax(min, max);
}

void Text::Draw(const DrawContext& context) {
    const UiRect* rect = Rectangle();
    if (!rect || _text.empty()) {
        return;
    }
    const Colour colour = EffectiveColour(context.groupAlpha);
    const Rect local = rect->GetRect();
    // The quad is projected only when the text has some opacity and culling is on.
    if (colour.a <= 0.0f || (cullBackface && FacesAway(context.ToScreen(local)))) {
        return;
    }
    const TextLayoutResult& layout = LayoutAt(QuantiseScale(context.PixelsPerUnit(local)));
    TextDrawing::Draw(
        context.painter, layout, colour,
        [&](const Rect& box) { return context.ToScreen(BoxToLocal(local, box)); },
        [this](const TextRun& run) { return RunColour(run); });
}

Rect Text::BoxToLocal(const Rect& local, const Rect& box) const {
    // Flips y: with local y -50, height 100 and no margins, top is 50, so a box at y 10 and 20
    // high gets its lower edge at 50 - 10 - 20 = 20.
    const float left = local.x + _margins.left;
    const float top = local.y + local.height - _margins.top;
    return Rect(left + box.x, top - box.y - box.height, box.width, box.height);
}

std::vector<std::string> Text::LinkIds() const {
    std::vector<std::string> ids;
    if (!_settings.richText) {
        return ids;
    }
    for (const TextSpan& span : RichText::Parse(_text)) {
        const std::string& link = span.style.link;
        if (!link.empty() && std::find(ids.begin(), ids.end(), link) == ids.end()) {
            ids.push_back(link);
        }
    }
    return ids;
}

int Text::LinkAt(Vec2 screen) {
    const UiRect* rect = Rectangle();
    const std::optional<Vec2> point = rect ? rect->ScreenToLocal(screen) : std::nullopt;
    const Rect local = rect ? rect->GetRect() : Rect();
    // Runs can reach outside the rectangle; those parts do not answer.
    if (!point || !local.Contains(*point)) {
        return -1;
    }
    for (const TextRun& run : Layout().runs) {
        if (!run.style.link.empty() &&
            BoxToLocal(local, Rect(run.x, run.y, run.width, run.height)).Contains(*point)) {
            // The index comes from LinkIds so that it is the number LinkColour and SetLinkColour
            // take. A link split over several runs gives the same index for each.
            const std::vector<std::string> ids = LinkIds();
            const auto found = std::find(ids.begin(), ids.end(), run.style.link);
            return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
        }
    }
    return -1;
}

std::optional<Colour> Text::LinkColour(int link) const {
    const std::vector<std::string> ids = LinkIds();
    if (link < 0 || link >= static_cast<int>(ids.size())) {
        return std::nullopt;
    }
    const auto found = _linkColours.find(ids[static_cast<std::size_t>(link)]);
    return found == _linkColours.end() ? std::nullopt : std::optional<Colour>(found->second);
}

void Text::SetLinkColour(int link, std::optional<Colour> colour) {
    const std::vector<std::string> ids = LinkIds();
    // An unknown link or an unchanged colour returns before Changed is called.
    if (link < 0 || link >= static_cast<int>(ids.size()) || LinkColour(link) == colour) {
        return;
    }
    const std::string& id = ids[static_cast<std::size_t>(link)];
    if (colour) {
        _linkColours[id] = *colour;
    } else {
        _linkColours.erase(id);
    }
    Changed();
}

std::optional<Colour> Text::RunColour(const TextRun& run) const {
    if (!run.style.link.empty()) {
        const auto found = _linkColours.find(run.style.link);
        if (found != _linkColours.end()) {
            return found->second;
        }
    }
    return run.style.colour;
}

} // namespace kestal::fw

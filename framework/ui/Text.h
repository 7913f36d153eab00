#pragma once

#include "framework/gfx/TextLayout.h"
#include "framework/ui/Graphic.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestal::fw {

// Text in a rectangle. The layout is kept until the text, its settings,
// the rectangle's size or the raster scale change, and each run's pixels
// are cached by the painter, so unchanged text costs no rasterising.
class Text : public Graphic {
public:
    struct Margins {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Margins&) const = default;
    };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const TextSettings& Settings() const { return _settings; }
    // Changes settings through a function so that the layout is redone once.
    template <typename Edit> void EditSettings(Edit&& edit) {
        edit(_settings);
        Relayout();
    }
    void SetFont(std::shared_ptr<const FontAsset> font);
    void SetFontSize(float size);
    void SetBold(bool bold);
    void SetItalic(bool italic);
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
    const Margins& GetMargins() const { return _margins; }
    void SetMargins(Margins margins);

    // Text seen from behind (a card turned about its vertical axis) is not
    // drawn.
    bool cullBackface = true;

    // The layout for the rectangle's current size (made now if needed), the
    // height the text takes and the size it would like.
    const TextLayoutResult& Layout();
    float RenderedHeight() { return Layout().size.y + _margins.top + _margins.bottom; }
    float PreferredWidth();
    float PreferredHeight() { return RenderedHeight(); }
    // How many times this text has been set into lines.
    int LayoutCount() const { return _layouts; }

    // The link ids of the markup (<link=id>), each once, in the order they
    // first appear; a link is known by its place in this list.
    std::vector<std::string> LinkIds() const;
    // The link drawn under a screen point, or -1 (no link there, or the
    // point is off the text's rectangle).
    int LinkAt(Vec2 screen);
    // A colour every character of a link shows in place of its markup
    // colour, or nothing for the markup's own.
    std::optional<Colour> LinkColour(int link) const;
    void SetLinkColour(int link, std::optional<Colour> colour);
    // The colour a run is drawn in before the graphic's own colour is
    // applied: its link's colour when one is set, else its markup's.
    std::optional<Colour> RunColour(const TextRun& run) const;

    void Draw(const DrawContext& context) override;
    Rect DrawnBounds() override;
    void OnRectResized() override { _dirty = true; }

private:
    // The text or its settings changed: set it again before the next draw.
    void Relayout();
    Vec2 BoxSize() const;
    // A box of the set text (y down from the text box's top-left) in the
    // rectangle's own space.
    Rect BoxToLocal(const Rect& local, const Rect& box) const;
    const TextLayoutResult& LayoutAt(float pixelScale);

    std::string _text;
    TextSettings _settings;
    Margins _margins;
    TextLayoutResult _layout;
    Vec2 _layoutBox{-1, -1};
    bool _dirty = true;
    int _layouts = 0;
    std::map<std::string, Colour, std::less<>> _linkColours;
};

} // namespace kestal::fw

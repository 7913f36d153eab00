/*
 * Lays out one help page as children at fixed places: a face, a framed picture drawn by
 * HelpPictures, then a title, a rule and a body text read from the string table. Positions count
 * from the page's centre with y upwards, so they hold only for a page of the declared Size.
 */
#include "viewkit/help/HelpPageView.h"

#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "viewkit/InterfaceBuilding.h"
#include "viewkit/help/HelpPictures.h"

namespace kestal {

namespace {

constexpr fw::Colour PageFace = fw::Colour::FromBytes(24, 27, 36);
constexpr fw::Colour PictureFace = fw::Colour::FromBytes(34, 38, 50);
constexpr fw::Colour TitleInk = fw::Colour::FromBytes(235, 214, 160);
constexpr fw::Colour Rule = fw::Colour::FromBytes(110, 96, 66);
constexpr fw::Colour BodyInk = fw::Colour::FromBytes(226, 228, 234);

// The text column to the right of the picture.
constexpr float ColumnX = 258.0f;
// Centred on ColumnX, the column runs from 23 to 493, which leaves 33 to the picture's frame and
// 34.5 to the page's right edge.
constexpr float ColumnWidth = 470.0f;

} // namespace

void HelpPageView::Build(fw::GameObject& page, const HelpPage& content, const std::string& culture) {
    InterfaceBuilding::Panel("Face", page, {}, Size, PageFace, 20);
    // The frame leaves 10 at the sides and 20 above and below the box that HelpPictures centres in
    // it.
    fw::GameObject& picture =
        InterfaceBuilding::Panel("PictureFace", page, {-260, 0}, {500, 660}, PictureFace, 16)->Owner();
    HelpPictures::Build(picture, content.picture, culture);

    fw::Text* title = InterfaceBuilding::Caption("Title", page, {ColumnX, 262}, {ColumnWidth, 100},
                                                 LanguageTable::GetOrEmpty(content.titleId), culture, 46,
                                                 TitleInk, fw::HorizontalAlign::Left);
    title->EditSettings([](fw::TextSettings& settings) {
        settings.bold = true;
        settings.autoSize = true;
        settings.minSize = 30;
        settings.maxSize = 46;
    });
    InterfaceBuilding::Panel("Rule", page, {ColumnX, 204}, {ColumnWidth, 3}, Rule);
    // The box runs from 188 down to -292. Top alignment keeps a short text just under the rule.
    fw::Text* body = InterfaceBuilding::Caption("Text", page, {ColumnX, -52}, {ColumnWidth, 480},
                                                LanguageTable::GetOrEmpty(content.textId), culture, 32,
                                                BodyInk, fw::HorizontalAlign::Left);
    body->EditSettings([](fw::TextSettings& settings) {
        settings.vertical = fw::VerticalAlign::Top;
        settings.lineSpacing = 1.2f;
        settings.autoSize = true;
        settings.minSize = 22;
        settings.maxSize = 32;
    });
}

} // namespace kestal

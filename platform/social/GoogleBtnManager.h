#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <memory>
#include <string>

namespace kestal::fw {
class Image;
class Sprite;
class Text;
} // namespace kestal::fw

namespace kestal {

// The sign-in button's look: signed in, its picture is GPOn and its label
// "UI_DISCONNECTION"; otherwise GPOff and "UI_CONNECTION". The label follows
// the language. Nothing changes while there is no SocialManager.
class GoogleBtnManager : public fw::Component {
public:
    static constexpr const char* SignedInLabel = "UI_DISCONNECTION";
    static constexpr const char* SignedOutLabel = "UI_CONNECTION";

    std::shared_ptr<const fw::Sprite> GPOn;
    std::shared_ptr<const fw::Sprite> GPOff;
    fw::Ref<fw::Image> artwork;
    fw::Ref<fw::Text> textMesh;

    // The string-table id the label shows.
    const std::string& LocLabel() const { return _locLabel; }

    void OnUpdate() override;

private:
    std::string _locLabel;
    std::string _culture;
};

} // namespace kestal

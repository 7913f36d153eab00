#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"

#include <functional>
#include <string>
#include <vector>

namespace kestal::fw {
class Button;
class Text;
} // namespace kestal::fw

namespace kestal {

// A yes/no question over everything else (the quit question). Its three
// texts are string-table ids, shown in the current culture and shown again
// when the language changes.
class PopUp : public fw::Component {
public:
    // The dialog's template: a canvas of its own named "PopUp" with the
    // question, "YesBtn" and "NoBtn".
    static PopUp* Create();

    void Init(std::function<void()> yesAction, std::function<void()> noAction, std::string textLabel,
              std::string yesLabel, std::string noLabel);

    fw::Ref<fw::Button> YesBtn;
    fw::Ref<fw::Button> NoBtn;
    fw::Ref<fw::Text> TextMain;
    fw::Ref<fw::Text> TextYes;
    fw::Ref<fw::Text> TextNo;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowTexts();

    std::string _textLabel;
    std::string _yesLabel;
    std::string _noLabel;
    std::vector<fw::Connection> _clicks;
    fw::Connection _languageChanged;
};

} // namespace kestal

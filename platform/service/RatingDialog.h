#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "platform/service/RatingAnswer.h"
#include "platform/service/RatingTexts.h"

#include <functional>
#include <vector>

namespace kestal::fw {
class Button;
} // namespace kestal::fw

namespace kestal {

// The local service's rating dialog: a title, a message and three buttons
// (rate, later, never), over everything else.
class RatingDialog : public fw::Component {
public:
    using AnswerHandler = std::function<void(RatingAnswer)>;

    // Builds it on a canvas of its own, named "RatingDialog"; the handler
    // hears the first answer, and the dialog closes with it.
    static RatingDialog* Open(const RatingTexts& texts, AnswerHandler onAnswer);
    // The open dialog, or null.
    static RatingDialog* Current();

    void Answer(RatingAnswer answer);

    fw::Ref<fw::Button> rateButton;
    fw::Ref<fw::Button> postponeButton;
    fw::Ref<fw::Button> rejectButton;

    void OnDestroy() override;

private:
    AnswerHandler _onAnswer;
    std::vector<fw::Connection> _clicks;
};

} // namespace kestal

/*
 * Turns a map of knobs into a settings structure. FromMap starts from the defaults and calls
 * ReadKnob for each knob with a parser that returns nothing for text it doesn't take, so one bad
 * knob leaves the others in force. Keys it doesn't ask for are passed over silently.
 */
#include "platform/service/LocalServiceControl.h"

#include "framework/Log.h"
#include "framework/NumberText.h"

#include <algorithm>
#include <optional>
#include <string>

namespace kestal {

namespace {

// Sets the knob from its text when the map has it; a text the parser does
// not take leaves the default, with a warning.
template <typename T, typename Parse>
void ReadKnob(const JsonMap& knobs, std::string_view key, T& knob, Parse parse) {
    // A missing knob is normal and keeps its default without a warning.
    const JsonValue* value = knobs.Find(key);
    if (value == nullptr)
        return;
    const std::string* text = value->AsString();
    // A value for which AsString gives null is treated like text the parser refuses.
    if (std::optional<T> parsed = text ? parse(std::string_view(*text)) : std::nullopt)
        knob = *parsed;
    else
        fw::Log(fw::MessageLevel::Warning, "Games service: the knob \"" + std::string(key) +
                                               "\" in control.json is unreadable; it keeps its default");
}

// The first of the texts names the knob's true value, the second its false.
auto Either(std::string_view yes, std::string_view no) {
    // The texts are captured as views, so they have to outlive the parser; the literals passed by
    // FromMap do.
    return [yes, no](std::string_view text) -> std::optional<bool> {
        if (text == yes || text == no)
            return text == yes;
        return std::nullopt;
    };
}

std::optional<LocalServiceControl::SignIn> ParseSignIn(std::string_view text) {
    if (text == "succeed")
        return LocalServiceControl::SignIn::Succeed;
    if (text == "fail")
        return LocalServiceControl::SignIn::Fail;
    if (text == "never")
        return LocalServiceControl::SignIn::Never;
    return std::nullopt;
}

std::optional<int> ParseLatency(std::string_view text) {
    const std::optional<int> frames = fw::ParseInt(text);
    // A number below 1 is raised, not refused: "0" gives 1, while text that isn't a number gives
    // nothing.
    return frames ? std::optional<int>(std::max(1, *frames)) : std::nullopt;
}

} // namespace

LocalServiceControl LocalServiceControl::FromMap(const JsonMap& knobs) {
    LocalServiceControl control;
    ReadKnob(knobs, "signIn", control.signIn, ParseSignIn);
    ReadKnob(knobs, "signedInAfterSuccess", control.signedInAfterSuccess, Either("true", "false"));
    ReadKnob(knobs, "network", control.network, Either("true", "false"));
    ReadKnob(knobs, "latencyFrames", control.latencyFrames, ParseLatency);
    ReadKnob(knobs, "reportResult", control.reportSucceeds, Either("succeed", "fail"));
    // The status knobs need the exact names that StatusName gives, such as "TimeoutError".
    ReadKnob(knobs, "openStatus", control.openStatus, ParseStatus);
    ReadKnob(knobs, "readStatus", control.readStatus, ParseStatus);
    ReadKnob(knobs, "commitStatus", control.commitStatus, ParseStatus);
    return control;
}

} // namespace kestal

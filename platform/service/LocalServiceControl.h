#pragma once

#include "content/json/JsonValue.h"
#include "platform/service/GamesServiceStatus.h"

namespace kestal {

// The knobs of the local games service, from "control.json" in its folder,
// so a test or a person can make the service fail the ways a real one does:
//
//   {"signIn": "never", "network": false, "latencyFrames": 120,
//    "reportResult": "fail", "signedInAfterSuccess": false,
//    "openStatus": "TimeoutError", "readStatus": "InternalError",
//    "commitStatus": "Success"}
//
// Every knob is optional; without the file everything succeeds, the network
// is there and answers come one frame later.
struct LocalServiceControl {
    static constexpr const char* FileName = "control.json";

    enum class SignIn { Succeed, Fail, Never };

    SignIn signIn = SignIn::Succeed;
    // False makes a sign-in answer success while the service still says
    // nobody is signed in.
    bool signedInAfterSuccess = true;
    bool network = true;
    // Frames from a request to its answer; at least 1.
    int latencyFrames = 1;
    bool reportSucceeds = true;
    GamesServiceStatus openStatus = GamesServiceStatus::Success;
    GamesServiceStatus readStatus = GamesServiceStatus::Success;
    GamesServiceStatus commitStatus = GamesServiceStatus::Success;

    // A knob whose value it cannot read keeps its default, with a warning.
    static LocalServiceControl FromMap(const JsonMap& knobs);
};

} // namespace kestal

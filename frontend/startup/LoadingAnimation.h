#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

namespace kestal {

namespace fw {
class Image;
} // namespace fw

class LoadingIcon;

// The loading spinner: shown while scenes and content load, and held on by
// the games service while it signs in or reads the cloud copy of the save.
// It lives under the persistent spinner canvas (CanvasAnimation); the first
// one made is the instance and a later one removes its own object.
//
// Shown means its picture and the icon that turns it are both switched on.
class LoadingAnimation : public fw::Component {
public:
    // The live spinner, or null; callers test for null before each call.
    static LoadingAnimation* Instance();

    fw::Ref<fw::Image> image;
    fw::Ref<LoadingIcon> animator;
    // Set while the games service holds the spinner on.
    bool ForSocialManager = false;

    // The live spinner's StartAnimation and FinishAnimation, when there is
    // one.
    static void StartIfAny();
    static void FinishIfAny();

    void StartAnimation();
    // Hidden, unless the games service holds it on.
    void FinishAnimation();
    bool IsShown() const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void ResetForTests();

private:
    void Show(bool shown);
};

} // namespace kestal

/*
 * Shows and hides a glow through the alpha of its tint. The graphic does the cross-fade itself;
 * Hide also starts a task that switches the object off once the fade has had its time. Show and
 * Hide both stop that task first, or a pending switch-off would put out a glow that was just shown
 * again.
 */
#include "viewkit/GraphicFader.h"

#include "framework/GameObject.h"
#include "framework/MathUtilities.h"
#include "framework/TaskCoroutine.h"
#include "framework/ui/Graphic.h"

namespace kestal {

namespace {

// Colours this close are the same colour.
constexpr float SameColour = 1e-10f;

} // namespace

fw::Graphic* GraphicFader::graphic() {
    if (!m_graphic) {
        m_graphic = Get<fw::Graphic>();
    }
    return m_graphic.Get();
}

void GraphicFader::SwitchOn(float alpha) {
    // Callers must have checked that there is a graphic; this does not test for null.
    fw::Graphic* glow = graphic();
    glow->Owner().SetActive(true);
    glow->SetTint(currentColor.WithAlpha(alpha));
}

void GraphicFader::Show(bool instant) {
    fw::Graphic* glow = graphic();
    if (glow == nullptr) {
        return;
    }
    StopAllTasks();
    if (instant || durationTurnOn <= 0.0f) {
        // The stored colour too: one set while the glow was off must show.
        SwitchOn(1.0f);
        return;
    }
    if (!glow->IsActiveAndEnabled()) {
        // Puts the stored colour in place at alpha 0, because SetColor does not touch the tint
        // while the glow is off.
        SwitchOn(0.0f);
    }
    // A glow caught partway through fading out goes on from the alpha it has.
    if (glow->Tint().a < 1.0f) {
        glow->CrossFadeAlpha(1.0f, durationTurnOn, ignoreTimeScale);
    }
}

void GraphicFader::Hide(bool instant) {
    fw::Graphic* glow = graphic();
    if (glow == nullptr) {
        return;
    }
    StopAllTasks();
    if (instant || !glow->IsActiveAndEnabled() || durationTurnOff <= 0.0f) {
        SetAlpha(0.0f);
    } else if (glow->Tint().a > 0.0f) {
        glow->CrossFadeAlpha(0.0f, durationTurnOff, ignoreTimeScale);
        Run(SwitchOffAfter(durationTurnOff));
    }
}

fw::Task GraphicFader::SwitchOffAfter(float seconds) {
    // Must follow the same clock as the cross-fade. With the game's time slowed or stopped, the
    // two would otherwise end at different moments.
    co_await (ignoreTimeScale ? fw::RealSeconds(seconds) : fw::Seconds(seconds));
    SetAlpha(0.0f);
}

void GraphicFader::SetAlpha(float alpha) {
    fw::Graphic* glow = graphic();
    if (glow == nullptr) {
        return;
    }
    if (fw::Approximately(alpha, 0.0f)) {
        // The tint keeps its old alpha here, which is why Show sets it anew on a glow that is off.
        glow->Owner().SetActive(false);
    } else {
        glow->SetTint(glow->Tint().WithAlpha(alpha));
    }
}

void GraphicFader::SetColor(const fw::Colour& colour) {
    // The limit applies to the squared distance, so colours up to about 0.00001 apart count as
    // equal.
    if (colour.SqrDistance(currentColor) < SameColour) {
        return;
    }
    currentColor = colour;
    if (fw::Graphic* glow = graphic(); glow != nullptr && glow->IsActiveAndEnabled()) {
        glow->SetTint(colour);
    }
}

} // namespace kestal

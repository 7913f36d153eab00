#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

namespace kestal {

namespace fw {
class UiRect;
} // namespace fw

// Holds another rectangle's size along one axis at this rectangle's own
// size delta on that axis plus a base, so the two grow together (the
// situation window sets the base as the interface is scaled).
class RectTransformSizeDriver : public fw::Component {
public:
    enum class Axis { Horizontal, Vertical };
    static constexpr float DefaultSizeBase = 370.0f;

    Axis axis() const { return m_axis; }
    void SetAxis(Axis axis);
    fw::UiRect* sizeTarget() const { return m_sizeTarget.Get(); }
    void SetSizeTarget(fw::UiRect* target);
    float sizeBase() const { return m_sizeBase; }
    void SetSizeBase(float base);

    void OnEnable() override { Drive(); }
    void OnRectResized() override { Drive(); }

private:
    void Drive();

    Axis m_axis = Axis::Horizontal;
    fw::Ref<fw::UiRect> m_sizeTarget;
    float m_sizeBase = DefaultSizeBase;
};

} // namespace kestal

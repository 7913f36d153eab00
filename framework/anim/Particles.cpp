#include "framework/anim/Particles.h"

#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestal::fw {

void Particles::Play() {
    _emitting = true;
    _emitted = 0.0f;
    _elapsed = 0.0f;
}

void Particles::Stop() {
    _emitting = false;
}

Vec2 Particles::EmitterWorld() const {
    const UiRect* rect = Rectangle();
    return rect ? rect->WorldPosition().XY() : Vec2{};
}

void Particles::OnUpdate() {
    const float dt = Time::Delta();
    for (Particle& particle : _particles) {
        particle.age += dt;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(_particles, [this](const Particle& p) { return p.age >= lifetime; });
    if (!_emitting) {
        return;
    }
    _elapsed += dt;
    if (duration > 0.0f && _elapsed >= duration) {
        _emitting = false;
    }
    _emitted += ratePerSecond * dt;
    std::uniform_real_distribution<float> angle(0.0f, 2.0f * std::numbers::pi_v<float>);
    const Vec2 origin = simulationSpace == Space::World ? EmitterWorld() : Vec2{};
    for (; _emitted >= 1.0f; _emitted -= 1.0f) {
        const float a = angle(_random);
        const Vec2 direction{std::cos(a), std::sin(a)};
        _particles.push_back(Particle{origin + direction * radius, direction * speed, 0.0f});
    }
}

Rect Particles::DrawnBounds() {
    const Rect own = Graphic::DrawnBounds();
    const float reach = radius + speed * lifetime + size;
    return Rect::MinMax({std::min(own.x, -reach), std::min(own.y, -reach)},
                        {std::max(own.Max().x, reach), std::max(own.Max().y, reach)});
}

void Particles::Draw(const DrawContext& context) {
    const Colour base = EffectiveColour(context.groupAlpha);
    const auto dot = Sprite::Circle();
    // World particles are placed from the canvas's world, so undo the
    // emitter's own transform for them.
    const Mat4 toLocal = context.world.InverseAffine();
    for (const Particle& particle : _particles) {
        const float life = 1.0f - particle.age / lifetime;
        Vec2 centre = particle.position;
        if (simulationSpace == Space::World) {
            centre = toLocal.TransformPoint(Vec3(particle.position)).XY();
        }
        const Rect box(centre.x - size / 2, centre.y - size / 2, size, size);
        context.painter.DrawSprite(*dot, context.ToScreen(box), base.WithAlpha(base.a * life));
    }
}

} // namespace kestal::fw

/*
 * Simulates and draws short-lived sprites thrown from an emitter. Each update ages and moves the
 * live particles, removes the expired ones and then, while emission is on, adds new ones at the
 * set rate. Drawing derives size and colour from a particle's age, so only position, velocity and
 * age are stored.
 */
#include "framework/anim/Particles.h"

#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestal::fw {

namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

Vec2 Heading(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

} // namespace

void Particles::Play() {
    // Restarts the emission clock but keeps live particles, so playing again adds to those still
    // fading.
    _emitting = true;
    _emitted = 0.0f;
    _elapsed = 0.0f;
}

void Particles::Stop() {
    _emitting = false;
}

void Particles::OnEnable() {
    Graphic::OnEnable();
    if (playOnEnable) {
        Play();
    }
}

Vec2 Particles::EmitterWorld() const {
    const UiRect* rect = Rectangle();
    return rect ? rect->WorldPosition().XY() : Vec2{};
}

void Particles::OnUpdate() {
    const float dt = Time::Delta();
    for (Particle& particle : _particles) {
        particle.age += dt;
        // Velocity changes before position, so gravity already acts on the movement of this same
        // step.
        particle.velocity += gravity * dt;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(_particles, [this](const Particle& particle) { return particle.age >= lifetime; });
    if (!_emitting) {
        return;
    }
    _elapsed += dt;
    if (duration > 0.0f && _elapsed >= duration) {
        // Emission ends here, but the step that reaches the duration still emits its share below.
        _emitting = false;
    }
    // The fraction left over carries to the next update. At 30 per second and steps of 0.05, the
    // first adds 1.5 and emits one, the second reaches 2 and emits two.
    _emitted += ratePerSecond * dt;
    const Vec2 origin = simulationSpace == Space::World ? EmitterWorld() : Vec2{};
    for (; _emitted >= 1.0f; _emitted -= 1.0f) {
        Emit(origin);
    }
}

Rect Particles::DrawnBounds() {
    const Rect own = Graphic::DrawnBounds();
    // Born anywhere in the box or on the circle, thrown as far as a life
    // takes it, and pulled by gravity all that while.
    const float born = emitBox == Vec2{} ? radius : emitBox.Magnitude() / 2.0f;
    const float drawn = size * std::max(1.0f, endSize);
    // A generous bound that counts the whole sprite side. The default settings give 10 + 40 + 0 +
    // 8 = 58.
    const float reach = born + speed * lifetime + gravity.Magnitude() * lifetime * lifetime / 2.0f + drawn;
    return Rect::MinMax({std::min(own.x, -reach), std::min(own.y, -reach)},
                        {std::max(own.Max().x, reach), std::max(own.Max().y, reach)});
}

void Particles::Emit(Vec2 origin) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float around = unit(_random) * 2.0f * std::numbers::pi_v<float>;
    // Braces evaluate left to right, so x takes its random number before y and a seed repeats its
    // pattern.
    const Vec2 born = emitBox == Vec2{}
                          ? Heading(around) * radius
                          : Vec2{(unit(_random) - 0.5f) * emitBox.x, (unit(_random) - 0.5f) * emitBox.y};
    // A full circle of spread throws outwards from the birth place, as a
    // plain burst does; a cone throws around its direction.
    const Vec2 heading = spread >= 360.0f
                             ? Heading(around)
                             : Heading((direction + (unit(_random) - 0.5f) * spread) * DegreesToRadians);
    // Jitter only slows particles: speed 40 with jitter 0.25 gives throws between 30 and 40.
    const float thrown = speed * (1.0f - speedJitter * unit(_random));
    _particles.push_back(Particle{origin + born, heading * thrown, 0.0f});
}

void Particles::Draw(const DrawContext& context) {
    // The age below is divided by the lifetime, so zero must not get that far.
    if (lifetime <= 0.0f) {
        return;
    }
    const Colour base = EffectiveColour(context.groupAlpha);
    const Colour end = endColour ? *endColour * Tint() : base;
    const Sprite& dot = sprite ? *sprite : *Sprite::Circle();
    // World particles are placed from the canvas's world, so undo the
    // emitter's own transform for them.
    const Mat4 toLocal = context.world.InverseAffine();
    for (const Particle& particle : _particles) {
        const float aged = std::clamp(particle.age / lifetime, 0.0f, 1.0f);
        Vec2 centre = particle.position;
        if (simulationSpace == Space::World) {
            centre = toLocal.TransformPoint(Vec3(particle.position)).XY();
        }
        // Size 8 with endSize 0.5 is drawn at 6 halfway through a life.
        const float side = size * (1.0f + (endSize - 1.0f) * aged);
        const Rect box(centre.x - side / 2, centre.y - side / 2, side, side);
        Colour colour = Colour::Lerp(base, end, aged);
        // Replaces the blended alpha: the fade always runs from the base alpha to zero, whatever
        // alpha endColour has.
        colour.a = base.a * (1.0f - aged);
        context.painter.DrawSprite(dot, context.ToScreen(box), colour);
    }
}

} // namespace kestal::fw

// A gravity-mode particle emitter. The pool of particles is sized once from the effect's
// `max_particles`; live particles are kept packed at the front of the pool so that updating and
// drawing touch only them and a steady frame allocates nothing.
#include "stage/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "stage/block_pool.h"
#include "stage/director.h"
#include "stage/render_queue.h"
#include "stage/render_view.h"

namespace stage {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Uniform in [-1, 1], from the effects' own source so that an effect on screen never shifts the
// game's seeded sequence (tests and replays depend on it).
float spread(Random& source) {
  return static_cast<float>(source.next_u32()) / 4294967295.0f * 2.0f - 1.0f;
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

ColorF vary(Random& source, const ColorF& base, const ColorF& variance) {
  return {
      clamp01(base.r + variance.r * spread(source)), clamp01(base.g + variance.g * spread(source)),
      clamp01(base.b + variance.b * spread(source)), clamp01(base.a + variance.a * spread(source))};
}

std::uint8_t to_byte(float unit) {
  return static_cast<std::uint8_t>(std::lround(clamp01(unit) * 255.0f));
}

}  // namespace

void* ParticleEmitter::operator new(std::size_t size) {
  return Director::current().block_pool().allocate(size);
}

void ParticleEmitter::operator delete(void* block, std::size_t size) noexcept {
  BlockPool::release(block, size);
}

ParticleEmitter::~ParticleEmitter() {
  // A list's file name is often too long to be stored inside the string: its storage is kept.
  ParticleSpares& spares = director().particle_spares();
  spares.give_pool(std::move(particles_));
  spares.give_name(std::move(name_storage()));
}

ParticleEmitter::ParticleEmitter(std::string_view plist_file) {
  ParticleSpares& spares = director().particle_spares();
  spares.take_name(plist_file, name_storage());
  set_name(plist_file);
  Assets& assets = director().assets();
  shared_config_ = director().particle_lists().find(assets, plist_file);
  if (shared_config_) {
    loaded_ = true;
    const ParticleConfig& c = *shared_config_;
    const auto pool_size = static_cast<std::size_t>(std::max(c.max_particles, 0));
    spares.take_pool(pool_size, particles_);
    particles_.assign(pool_size, Particle{});
    if (c.texture_file.empty()) {
      assets.report_missing_once("particle texture (no textureFileName)", plist_file);
    } else if (RenderView* view = director().view()) {
      texture_ = assets.image(view->renderer(), c.texture_file);
    }
  }
  schedule("particles", 0.0f, [this](float dt) { update(dt); });
}

namespace {

// What an emitter without a list reports. Made when the program starts, not at its first use:
// a local static would register its destructor then, which allocates in the middle of a frame.
const ParticleConfig kNoParticleConfig{};

}  // namespace

const ParticleConfig& ParticleEmitter::config() const {
  return shared_config_ ? *shared_config_ : kNoParticleConfig;
}

bool ParticleEmitter::finished() const {
  const ParticleConfig& settings = config();
  return loaded_ && settings.duration >= 0.0f && elapsed_ >= settings.duration && live_ == 0;
}

void ParticleEmitter::emit_one() {
  Particle& p = particles_[live_++];
  const ParticleConfig& c = *shared_config_;
  Random& random = director().effects_random();
  const auto next = [&random] { return spread(random); };
  p.position = {c.source_variance.x * next(), c.source_variance.y * next()};
  const float angle = (c.angle + c.angle_variance * next()) * kPi / 180.0f;
  const float speed = c.speed + c.speed_variance * next();
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.age = 0.0f;
  // A particle with no life left dies in the next update without being drawn for long.
  p.life = std::max(c.life + c.life_variance * next(), 1e-4f);

  p.size = std::max(c.start_size + c.start_size_variance * next(), 0.0f);
  const float end_size =
      c.end_size < 0.0f ? p.size : std::max(c.end_size + c.end_size_variance * next(), 0.0f);
  p.size_delta = (end_size - p.size) / p.life;

  p.color = vary(random, c.start_color, c.start_color_variance);
  const ColorF end = vary(random, c.end_color, c.end_color_variance);
  p.color_delta = {(end.r - p.color.r) / p.life, (end.g - p.color.g) / p.life,
                   (end.b - p.color.b) / p.life, (end.a - p.color.a) / p.life};

  p.rotation = c.rotation_start;
  p.rotation_delta = (c.rotation_end - c.rotation_start) / p.life;
}

void ParticleEmitter::update(float dt) {
  if (!loaded_ || dt <= 0.0f) return;
  const ParticleConfig& settings = *shared_config_;
  if (!texture_ && !settings.texture_file.empty()) {
    // Made before a view existed: pick the texture up as soon as there is a renderer.
    if (RenderView* view = director().view()) {
      texture_ = director().assets().image(view->renderer(), settings.texture_file);
    }
  }

  // A hidden endless emitter with nothing left to move has nothing to do but save up nothing
  // to burst with (as below): its clock only counts for an emitter with an end.
  if (live_ == 0 && settings.duration < 0.0f && !visible()) {
    emit_carry_ = 0.0f;
    return;
  }

  // Age and move the live particles; a dead one swaps with the last live one.
  for (std::size_t i = 0; i < live_;) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      p = particles_[--live_];
      continue;
    }
    p.velocity = p.velocity + settings.gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.size = std::max(p.size + p.size_delta * dt, 0.0f);
    p.color = {p.color.r + p.color_delta.r * dt, p.color.g + p.color_delta.g * dt,
               p.color.b + p.color_delta.b * dt, p.color.a + p.color_delta.a * dt};
    p.rotation += p.rotation_delta * dt;
    ++i;
  }

  // Emit for the part of this step that lies within the duration.
  const bool forever = settings.duration < 0.0f;
  const float emitting_time = forever ? dt : std::clamp(settings.duration - elapsed_, 0.0f, dt);
  elapsed_ += dt;
  if (!visible() || settings.life <= 0.0f) {
    // Hidden emitters emit nothing and save up nothing to burst with when shown.
    emit_carry_ = 0.0f;
  } else if (emitting_time > 0.0f) {
    emit_carry_ += emitting_time * static_cast<float>(settings.max_particles) / settings.life;
    while (emit_carry_ >= 1.0f && live_ < particles_.size()) {
      emit_one();
      emit_carry_ -= 1.0f;
    }
    // A full pool does not store up a burst for when particles free up.
    emit_carry_ = std::min(emit_carry_, 1.0f);
  }

  if (finished() && parent()) remove_from_parent();
}

void ParticleEmitter::draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const {
  if (!texture_ || live_ == 0) return;
  const Color3 tint = color();
  for (std::size_t i = 0; i < live_; ++i) {
    const Particle& p = particles_[i];
    if (p.size <= 0.0f) continue;
    // Centre the size x size quad on the particle, turned clockwise by its rotation.
    const float radians = p.rotation * kPi / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const float half = p.size * 0.5f;
    const Affine local{cs,
                       -sn,
                       sn,
                       cs,
                       p.position.x - (cs * half + sn * half),
                       p.position.y - (-sn * half + cs * half)};
    const Color4 color{to_byte(p.color.r * tint.r / 255.0f), to_byte(p.color.g * tint.g / 255.0f),
                       to_byte(p.color.b * tint.b / 255.0f),
                       to_byte(p.color.a * static_cast<float>(opacity) / 255.0f)};
    queue.add(*texture_, world * local, Size{p.size, p.size}, color);
  }
}

}  // namespace stage

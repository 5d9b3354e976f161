// A particle effect loaded from a property-list file. A malformed or missing file gives an empty
// emitter (logged once). A finite burst removes itself from its parent when it is over.
// Particles live in the emitter's own space, so they move with it; all storage is allocated when
// the emitter is made.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/node.h"
#include "stage/particle_config.h"
#include "stage/particle_spares.h"
#include "stage/renderer.h"

namespace stage {

// Emits and draws the particles of one effect.
class ParticleEmitter : public Node {
 public:
  // Loads the effect named `plist_file` (parsed once per file and shared) and starts emitting.
  explicit ParticleEmitter(std::string_view plist_file);
  ~ParticleEmitter() override;
  // Bursts come and go all through a level: an emitter's memory (the current director's block
  // pool) and its particle pool (the director's ParticleSpares) are kept for the next one, so a
  // burst after the first allocates nothing.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  // The effect's settings; the defaults when the list could not be loaded.
  const ParticleConfig& config() const;
  // True when the list was found and parsed.
  bool loaded() const { return loaded_; }
  // Particles alive right now.
  std::size_t live_particles() const { return live_; }
  // True once a finite burst has emitted for its whole duration and its last particle died.
  bool finished() const;
  // Advances the simulation; the director's scheduler calls it every pass.
  void update(float dt);

  void draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const override;

 private:
  using Particle = ParticleState;
  void emit_one();
  std::shared_ptr<const ParticleConfig> shared_config_;
  bool loaded_ = false;
  TexturePtr texture_;
  std::vector<Particle> particles_;
  std::size_t live_ = 0;
  float elapsed_ = 0.0f;
  float emit_carry_ = 0.0f;
};

}  // namespace stage

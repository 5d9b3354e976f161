// How much game time one displayed frame may make up after a stall: a quarter of a second.
// The director clamps a step to it and the fixed-step loop runs at most that many steps, so a
// long stall (a breakpoint, a swapped-out page) cannot unleash a storm of catch-up.
#pragma once

namespace stage {

inline constexpr double kMaxCatchUpSeconds = 0.25;

}  // namespace stage

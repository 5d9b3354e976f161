// The game's shared look: the one font and the plain colours its labels and bars are tinted with.
#pragma once

#include "stage/types.h"

namespace game {

// Every label of the game is set in this TrueType font.
inline constexpr const char* kFontFile = "Runners.ttf";

inline constexpr stage::Color3 kWhite{255, 255, 255};
inline constexpr stage::Color3 kBlack{0, 0, 0};
inline constexpr stage::Color3 kRed{255, 0, 0};
inline constexpr stage::Color3 kGreen{0, 255, 0};
inline constexpr stage::Color3 kYellow{255, 255, 0};

}  // namespace game

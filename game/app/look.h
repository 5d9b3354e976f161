// The game's shared look: the one font and the plain colours its labels and bars are tinted with.
#pragma once

#include "stage/label.h"
#include "stage/types.h"

namespace game {

// Every label of the game is set in this TrueType font.
inline constexpr const char* kFontFile = "Runners.ttf";

inline constexpr stage::Color3 kWhite{255, 255, 255};
inline constexpr stage::Color3 kBlack{0, 0, 0};
inline constexpr stage::Color3 kRed{255, 0, 0};
inline constexpr stage::Color3 kGreen{0, 255, 0};
inline constexpr stage::Color3 kYellow{255, 255, 0};

// Every word and number the player reads stands out at least 4.5:1 from what is behind it.
// Black text sits on light areas by design; any other colour (white on a ribbon or a teal
// frame, red on the time's-up frame) gets a black outline, against which even pure red reads
// 5.3:1, about 7 % of the font size thick.
inline void keep_legible(stage::Label& label) {
  if (label.color() == kBlack) return;
  label.set_outline(kBlack, label.font_size() * 0.07f);
}

}  // namespace game

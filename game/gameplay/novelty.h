// What a level brings new, in the words the unlock announcement shows beside its picture.
#pragma once

#include <string>
#include <string_view>

namespace game {

// The player's name of ingredient n (1..18), as its picture shows it; "" outside that range.
std::string_view ingredient_name(int n);

// "New ingredient: Avocado", "New booster: Magnet", "New customer" ... for an announcement
// level; "" for a level that brings nothing new.
std::string novelty_text(int level);

}  // namespace game

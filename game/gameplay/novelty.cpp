// The words of the unlock announcement, from the level bands.
#include "gameplay/novelty.h"

#include <array>

#include "gameplay/level_table.h"

namespace game {

namespace {

std::string_view offer_text(NewOffer offer) {
  switch (offer) {
    case NewOffer::Freeze:
      return "New time item: Freeze";
    case NewOffer::ExtraTime:
      return "New time item: Extra time";
    case NewOffer::Hint:
      return "New booster: Hint";
    case NewOffer::Magnet:
      return "New booster: Magnet";
    case NewOffer::Heart:
      return "New booster: Heart";
    case NewOffer::None:
      break;
  }
  return "";
}

}  // namespace

std::string_view ingredient_name(int n) {
  // Position is the ingredient number, so the empty slot 0 keeps 1 at "Bun"; reordering entries
  // would rename ingredients in the level bands.
  static constexpr std::array<std::string_view, 19> kNames = {
      "",      "Bun",      "Patty",   "Cheese",  "Lettuce", "Tomato",   "Onion",
      "Bacon", "Egg",      "Pickles", "Ketchup", "Mustard", "Mushroom", "Chicken",
      "Fish",  "Jalapeno", "Avocado", "Shrimp",  "Olives",
  };
  // The range is tested before the cast, since a negative n would turn into a huge index.
  return n >= 1 && n < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(n)] : "";
}

std::string novelty_text(int level) {
  // Without this check level 5, inside band 4 to 7, would announce level 4's Jalapeno again.
  if (!is_announcement_level(level)) return "";
  const std::size_t i = band_index(level);
  const LevelBand& band = kLevelBands[i];
  if (band.new_ingredient != 0) {
    return "New ingredient: " + std::string(ingredient_name(band.new_ingredient));
  }
  if (band.new_offer != NewOffer::None) return std::string(offer_text(band.new_offer));
  // A band with neither ingredient nor offer is judged by its customer count: level 19 raises it
  // from 3 to 4.
  if (i > 0 && band.customer_kind_count > kLevelBands[i - 1].customer_kind_count) {
    return "New customer";
  }
  return "";
}

}  // namespace game

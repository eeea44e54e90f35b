// The game's rule book: constants of the game. For now only the constants the saved state needs;
// the rule tables, hand-over fields and the story come with the tables.
#pragma once

#include <array>
#include <string_view>

namespace qm {

class Pro {
 public:
  // Days are numbered 1 to MAX_DAYS - 1.
  static constexpr int MAX_DAYS = 6;
  // Initial value of the saved currentHP.
  static constexpr int MAX_HP = 50;
  // Character keys by character number 1 to 7 (7 the player, 6 the victim); position 0 is empty.
  static constexpr std::array<std::string_view, 8> NAME_KEY = {"",      "Red",  "Blue",  "Yellow",
                                                               "Green", "Pink", "White", "Black"};
};

}  // namespace qm

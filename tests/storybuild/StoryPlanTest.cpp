// The story plan's row sheet (docs/story-plan.md) against the rule tables: writers plan who stands
// where, which door is shut and what lies where from the sheet, so it must say what the engine does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/Pro.h"

namespace qm::test {
namespace {

// The who grid holds memberBit values ORed together, so two members share one number. The
// arrangement grid holds 0 for none or 1 to 3, and locked holds 0 or 1. A zero means the sheet
// says nothing there, and it is compared with the tables like any other value.
struct Row {
  // [floor][room]; floor 1 has rooms 0 to 5, floors 2 and 3 rooms 1 to 4 (index 0 unused).
  std::vector<std::vector<int>> who, arrangement, locked;
  // Floor 0 stays an empty vector so that the floor number can be the index. Reading it would run
  // out of range, so readRoom checks the floor before it touches a grid.
  Row() {
    for (auto* t : {&who, &arrangement, &locked})
      *t = {{}, std::vector<int>(6), std::vector<int>(5), std::vector<int>(5)};
  }
};

// A row's index is its row number, because readSheet appends a row only when its number equals the
// current size. What could not be read goes into faults, which differences passes on with the
// mismatches.
struct Sheet {
  std::vector<Row> rows;
  std::vector<std::string> faults;
};

// The fenced block opened by "```rows" in the plan's text.
std::string rowsBlock(const std::string& plan) {
  size_t start = plan.find("```rows\n");
  if (start == std::string::npos) return "";
  // Steps over the 8 characters of the opening fence, its newline included.
  start += 8;
  size_t end = plan.find("```", start);
  // Without a closing fence the block runs to the end of the text.
  return plan.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Gives 1 << n for the name's index n in NAME_KEY, or 0 for an unknown name. Blue has index 2 and
// so gives 4.
int memberBit(const std::string& name) {
  for (int n = 1; n <= 5; ++n)
    if (Pro::NAME_KEY[size_t(n)] == name) return 1 << n;
  return 0;
}

// One room of a row: "F1R5 Blue LOCK", "F3R1 Green a1", "F1R3 Green+Pink LOCK", "F1R2 a1".
void readRoom(const std::string& text, int rowNo, Row& row, std::vector<std::string>& faults) {
  auto fault = [&](const std::string& why) {
    faults.push_back("row " + std::to_string(rowNo) + " \"" + text + "\": " + why);
  };
  std::istringstream in(text);
  std::string place, word;
  if (!(in >> place)) return fault("an empty room entry");
  if (place.size() != 4 || place[0] != 'F' || place[2] != 'R') return fault("expected a place such as F2R3");
  // A character that is not a digit gives a number outside the ranges tested below, so it ends as
  // "no such room".
  int f = place[1] - '0', r = place[3] - '0';
  int lastRoom = f == 1 ? 5 : 4, firstRoom = f == 1 ? 0 : 1;
  if (f < 1 || f > 3 || r < firstRoom || r > lastRoom) return fault("no such room");
  // A value already set in one of the three grids marks an earlier entry for the same room;
  // without this test the two would merge.
  if (row.who[size_t(f)][size_t(r)] || row.arrangement[size_t(f)][size_t(r)] || row.locked[size_t(f)][size_t(r)])
    return fault("the room is listed twice");
  while (in >> word) {
    if (word == "LOCK") {
      row.locked[size_t(f)][size_t(r)] = 1;
    } else if (word.size() == 2 && word[0] == 'a' && word[1] >= '1' && word[1] <= '3') {
      row.arrangement[size_t(f)][size_t(r)] = word[1] - '0';
    } else {
      // Whatever is neither LOCK nor a1 to a3 is read as names, so a misspelt keyword is reported
      // as an unknown member. "Green+Pink" sets both bits.
      std::istringstream names(word);
      for (std::string name; std::getline(names, name, '+');) {
        if (!memberBit(name)) fault("\"" + name + "\" is not a member who stands in rooms");
        row.who[size_t(f)][size_t(r)] |= memberBit(name);
      }
    }
  }
}

Sheet readSheet(const std::string& plan) {
  Sheet sheet;
  std::istringstream in(rowsBlock(plan));
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    std::istringstream l(line);
    int number = -1;
    // The stream is tested first because a failed read stores 0, which would pass for row 0 while
    // the sheet is still empty.
    if (!(l >> number) || number != int(sheet.rows.size())) {
      sheet.faults.push_back("expected row " + std::to_string(sheet.rows.size()) + ": \"" + line + "\"");
      // The skipped line adds no row, so the later lines are reported too: with row 20 missing, 21
      // to 36 each give "expected row 20".
      continue;
    }
    Row row;
    std::string rest;
    std::getline(l, rest);
    std::istringstream rooms(rest);
    // A line with nothing after its number yields no entries and stands for an empty row.
    for (std::string room; std::getline(rooms, room, ';');) readRoom(room, number, row, sheet.faults);
    sheet.rows.push_back(row);
  }
  return sheet;
}

// Every difference between the sheet and the tables, one line each.
std::vector<std::string> differences(const Sheet& sheet) {
  // Reading faults count as differences, so a sheet that only parses badly fails as well.
  std::vector<std::string> out = sheet.faults;
  if (sheet.rows.size() != 37) out.push_back("the sheet has " + std::to_string(sheet.rows.size()) + " rows, not 37");
  // Both bounds matter: a short sheet has no rows to read further on, and rows past 36 are
  // reported by the count alone.
  for (int row = 0; row < int(sheet.rows.size()) && row <= 36; ++row) {
    const Row& s = sheet.rows[size_t(row)];
    for (int floor = 1; floor <= 3; ++floor) {
      std::vector<int> who = Pro::inRoomRow(floor, row), item = Pro::roomItemRow(floor, row);
      std::vector<bool> lock = Pro::lockedRoomRow(floor, row);
      for (int room = floor == 1 ? 0 : 1; room <= (floor == 1 ? 5 : 4); ++room) {
        size_t i = size_t(room);  // the tables' rows are indexed by room number on every floor
        std::string at =
            "row " + std::to_string(row) + " F" + std::to_string(floor) + "R" + std::to_string(room) + ": ";
        if (who[i] != s.who[size_t(floor)][size_t(room)])
          out.push_back(at + "who " + std::to_string(s.who[size_t(floor)][size_t(room)]) + ", tables " +
                        std::to_string(who[i]));
        if (item[i] != s.arrangement[size_t(floor)][size_t(room)])
          out.push_back(at + "arrangement " + std::to_string(s.arrangement[size_t(floor)][size_t(room)]) + ", tables " +
                        std::to_string(item[i]));
        if (int(lock[i]) != s.locked[size_t(floor)][size_t(room)])
          out.push_back(at + (lock[i] ? "locked in the tables" : "open in the tables"));
      }
    }
  }
  return out;
}

// If the file cannot be opened the text is empty, which the first test turns into a failure about
// the missing block.
std::string readPlan() {
  std::ifstream f(std::string(QM_SOURCE_DIR) + "/docs/story-plan.md");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "  " + l + "\n";
  return out;
}

TEST(StoryPlan, TheRowSheetSaysWhatTheRuleTablesDo) {
  std::string plan = readPlan();
  ASSERT_FALSE(rowsBlock(plan).empty()) << "docs/story-plan.md has no ```rows block";
  std::vector<std::string> diff = differences(readSheet(plan));
  EXPECT_TRUE(diff.empty()) << "docs/story-plan.md disagrees with the rule tables:\n" << joined(diff);
}

// The checker itself: a sheet that is wrong in each way a hand edit goes wrong is caught, naming the place.
TEST(StoryPlan, AWrongSheetIsCaughtWhereItIsWrong) {
  std::string good = readPlan();
  // The unedited plan must agree first, or a message found below might not come from the edit.
  ASSERT_TRUE(differences(readSheet(good)).empty());
  struct Case {
    const char* what;
    std::string from, to, expect;
  };
  // The expected text is only a part of the report, since one edit can cause several lines: moving
  // Blue to F1R4 also leaves F1R5 without him.
  const std::vector<Case> cases = {
      {"a member in the wrong room", "   0  F1R5 Blue LOCK", "   0  F1R4 Blue LOCK", "row 0 F1R4: who 4, tables 0"},
      {"a lock left out", "  11  F1R3 a1; F2R1 LOCK; F2R2 Pink LOCK", "  11  F1R3 a1; F2R1 LOCK; F2R2 Pink",
       "row 11 F2R2: locked in the tables"},
      {"a wrong arrangement", "  35  F1R0 LOCK; F1R3 a2; F1R4 a3", "  35  F1R0 LOCK; F1R3 a2; F1R4 a2",
       "row 35 F1R4: arrangement 2, tables 3"},
      {"a misspelt member", "F2R2 Pink; F2R4 Red; F3R1 Green a1; F3R2 Yellow a1",
       "F2R2 Pinky; F2R4 Red; F3R1 Green a1; F3R2 Yellow a1", "\"Pinky\" is not a member"},
      {"a room that does not exist", "  36  F1R0 LOCK", "  36  F2R0 LOCK", "no such room"},
      {"a row missing", "  20  F1R2 a1; F2R1 a1; F2R2 Green+Pink a1; F2R3 Blue a1; F3R1 a2; F3R4 a1\n", "",
       "expected row 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = good;
    // The search starts at the fence, so the same words in the prose above it are not edited
    // instead.
    size_t at = bad.find(c.from, bad.find("```rows"));
    // If the plan's row has changed, the case stops here and names the text it looked for; replace
    // would throw on npos.
    ASSERT_NE(at, std::string::npos) << c.from;
    bad.replace(at, c.from.size(), c.to);
    std::string diff = joined(differences(readSheet(bad)));
    EXPECT_NE(diff.find(c.expect), std::string::npos) << diff;
  }
}

}  // namespace
}  // namespace qm::test

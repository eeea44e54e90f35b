/*
 * Turns the texts of the mode and target flags into values, and a mode back into its name.
 * parseMode compares against modeName, so the spelling of each mode is kept in one place. Errors
 * come back as a Status whose message quotes the rejected text.
 */
#include "autoplay/AutoplaySettings.h"

#include <charconv>

namespace qm {

const char* AutoplaySettings::modeName(Mode m) {
  switch (m) {
    case Mode::Best: return "best";
    case Mode::Worst: return "worst";
    case Mode::Random: return "random";
    case Mode::Monkey: return "monkey";
    case Mode::Curious: return "curious";
  }
  return "?";
}

rt::Status AutoplaySettings::parseMode(const std::string& text, Mode& out) {
  for (Mode m : {Mode::Best, Mode::Worst, Mode::Random, Mode::Monkey, Mode::Curious})
    if (text == modeName(m)) {
      out = m;
      return rt::Status::success();
    }
  return rt::Status::error("--autoplay: unknown mode \"" + text + "\" (best, worst, random, curious or monkey)");
}

rt::Status AutoplaySettings::parseTargets(const std::string& text, std::vector<AutoplayGoal>& out) {
  out.clear();
  size_t start = 0;
  // The <= lets an empty piece be seen: an empty text or a trailing comma, as in "badend=1,",
  // reaches the check for '=' and is refused.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string one = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    auto bad = [&](const std::string& why) { return rt::Status::error("--autoplay-target: \"" + one + "\": " + why); };
    size_t eq = one.find('=');
    if (eq == std::string::npos) return bad("expected ending=N or badend=N");
    std::string kind = one.substr(0, eq), number = one.substr(eq + 1);
    AutoplayGoal g;
    auto r = std::from_chars(number.data(), number.data() + number.size(), g.number);
    // from_chars stops at the first character that is no digit, so "7x" parses as 7 and only the
    // end pointer shows the rest.
    if (r.ec != std::errc() || r.ptr != number.data() + number.size()) return bad("not a number");
    if (kind == "ending") {
      g.kind = AutoplayGoal::Kind::Ending;
      if (g.number < 1 || g.number > 2) return bad("the endings are 1 and 2");
    } else if (kind == "badend") {
      g.kind = AutoplayGoal::Kind::Badend;
      if (g.number < 1 || g.number > 15) return bad("the bad ends are 1 to 15");
    } else {
      return bad("expected ending=N or badend=N");
    }
    // Bad ends must rise strictly, so "badend=4,badend=4" is refused as well as
    // "badend=4,badend=2".
    if (!out.empty()) {
      const AutoplayGoal& last = out.back();
      if (last.kind == AutoplayGoal::Kind::Ending) return bad("nothing can follow an ending in one run");
      if (g.kind == AutoplayGoal::Kind::Badend && g.number <= last.number)
        return bad("bad ends come in the order of their nights (after bad end " + std::to_string(last.number) + ")");
    }
    out.push_back(g);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return rt::Status::success();
}

}  // namespace qm

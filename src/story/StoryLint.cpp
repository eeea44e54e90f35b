/*
 * Walks the story section by section and collects one message per finding, each starting with a
 * JSON path, instead of stopping at the first. The section methods lead to sequence(), which hands
 * each element to entry(); entry() calls sequence() again for branches, answers and replies. The
 * `kind` string passed down names the scene that plays the sequence: it selects the operations an
 * "RF" entry may name and the extra keys a meeting's item question needs. Item numbers met on the
 * way are gathered and compared with "Items" once the walk is over.
 */
#include "story/StoryLint.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "rules/Pro.h"
#include "runtime/library/Library.h"
#include "story/TextIdentifier.h"

namespace qm {

namespace {

using json = nlohmann::json;

bool isCode(const std::string& id) { return TextIdentifier::isCode(id); }

// Codes whose entry the speak frame shows on screen.
bool isShown(const std::string& id) { return TextIdentifier::isShown(id); }

bool isBranching(const std::string& id) { return TextIdentifier::isBranch(id); }

// Keys such as "12" (item replies, version branches); bytes of UTF-8 text are never digits.
bool isDigits(const std::string& s) {
  // all_of() is true for an empty range, so the empty key has to be refused separately.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An integer within [lo, hi], whatever JSON number type holds it (an int cast would wrap).
bool intIn(const json& v, int64_t lo, int64_t hi) {
  // Tested first because is_number_integer() is true for unsigned values as well, and one above
  // the int64_t maximum would turn negative in the signed read below. With the range 1 to 98,
  // 4294967297 is refused here, while a cast to a 32-bit int would make it 1. A number written as
  // 5.0 is a float and is refused too.
  if (v.is_number_unsigned()) {
    uint64_t n = v.get<uint64_t>();
    return hi >= 0 && n <= uint64_t(hi) && (lo <= 0 || n >= uint64_t(lo));
  }
  if (!v.is_number_integer()) return false;
  int64_t n = v.get<int64_t>();
  return n >= lo && n <= hi;
}

// A value as a message shows it: short text quoted, anything else by its kind, never the whole of it.
std::string shown(const json& v) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    // dump() adds the quotes and escapes control characters, which keeps the message on one line;
    // the replace handler stops it from throwing on bytes that are not valid UTF-8.
    return s.size() <= 40 ? json(s).dump(-1, ' ', false, json::error_handler_t::replace)
                          : "a text of " + std::to_string(s.size()) + " bytes";
  }
  if (v.is_number() || v.is_boolean() || v.is_null()) return v.dump();
  return v.is_array() ? "a list" : "an object";
}

// Holds the state of one check: the messages, the item uses and the nesting depth build up during
// story(), so each check needs a fresh object.
class Linter {
 public:
  Linter(const StoryLintContext& c) : ctx_(c) {}

  void story(const json& s) {
    // err() returns nothing, so `return err(...)` reports and leaves in one statement; the methods
    // below use this form wherever a wrong shape makes further checks pointless.
    if (!s.is_object()) return err("", "the story must be a JSON object");
    // A missing section is reported here, and the contains() tests below then skip it, so the
    // other sections are still checked.
    for (const char* key : {"Research", "Tutorial", "Round", "Opening", "Ending", "Items"})
      if (!s.contains(key)) err("", std::string("missing section \"") + key + "\"");
    if (s.contains("BadendTitle") && !s["BadendTitle"].is_string())
      err("/BadendTitle", "must be a text: what the bad-end title shows before the number");
    if (s.contains("Items")) items(s["Items"], "/Items");
    if (s.contains("Research")) research(s["Research"], "/Research");
    // The tutorial is held to the operations of the research scene, and its element 0 is skipped
    // as a label.
    if (s.contains("Tutorial")) sequence(s["Tutorial"], "/Tutorial", "research", true);
    if (s.contains("Round")) round(s["Round"], "/Round");
    if (s.contains("Opening")) sequence(s["Opening"], "/Opening", "opening", true);
    if (s.contains("Ending")) {
      const json& e = s["Ending"];
      if (numberedList(e, "/Ending", 2, "endings"))
        for (int i = 1; i <= 2; ++i) sequence(e[i], "/Ending/" + std::to_string(i), "ending", true);
    }
    // Runs after every section, so it sees all item uses. Without a usable "Items" object it stops
    // at once, leaving the one message about the section rather than adding one per use. Item 11
    // is looked up under "11_1", while item 12 is looked up under plain "12".
    for (const auto& [item, where] : usedItems_) {
      if (!items_) break;
      std::string key = std::to_string(item) + (item == 11 ? "_1" : "");
      if (!items_->contains(key))
        err(where, "item " + std::to_string(item) + " has no \"Items\" entry \"" + key + "\"");
    }
  }

  std::vector<std::string> messages;

 private:
  void err(const std::string& path, const std::string& msg) {
    messages.push_back((path.empty() ? "/" : path) + ": " + msg);
  }

  // Every text of an object (entry, item, room, bad end, answer) stays under the cap.
  void textSizes(const json& o, const std::string& p) {
    // Measures only the strings directly in the object; nested entries and answers are measured
    // when the walk reaches them. The size is in bytes, so text outside ASCII reaches the cap with
    // fewer characters.
    for (auto it = o.begin(); it != o.end(); ++it)
      if (it.value().is_string() && it.value().get_ref<const std::string&>().size() > StoryLint::MAX_TEXT_BYTES)
        err(p + "/" + it.key(), "a text of " + std::to_string(it.value().get_ref<const std::string&>().size()) +
                                    " bytes is over the cap of " + std::to_string(StoryLint::MAX_TEXT_BYTES) +
                                    " bytes for one text");
  }

  // True when elements 1 to `count` exist, which callers must know before indexing, because
  // operator[] on a const JSON array does no bounds check. Elements beyond `count` are accepted
  // here. With a count of 5, a list of five elements fails with "found 4", since the label is not
  // counted.
  bool numberedList(const json& v, const std::string& p, size_t count, const char* what) {
    if (!v.is_array()) {
      err(p, std::string("expected a list of ") + what + " (element 0 a label)");
      return false;
    }
    if (v.size() < count + 1) {
      // The empty case is split off because size() is unsigned and 0 - 1 would wrap to a huge
      // number.
      err(p, "expected " + std::to_string(count) + " " + what + " after the label at element 0, found " +
                 std::to_string(v.empty() ? 0 : v.size() - 1));
      return false;
    }
    return true;
  }

  void items(const json& v, const std::string& p) {
    if (!v.is_object()) return err(p, "expected an object keyed by item number");
    // Set before the single items are checked, so an item with faults of its own still counts as
    // present in the closing comparison and is not reported as missing too. It points into the
    // caller's story, which must stay in place during the check.
    items_ = &v;
    for (auto it = v.begin(); it != v.end(); ++it) {
      std::string ip = p + "/" + it.key();
      const json& o = it.value();
      if (!o.is_object()) {
        err(ip, "expected an object with \"Name\" and \"DetailText\"");
        continue;
      }
      for (const char* k : {"Name", "DetailText"})
        if (!o.contains(k) || !o[k].is_string()) err(ip, std::string("missing text \"") + k + "\"");
      textSizes(o, ip);
      // The popups, the notebook and the item bar show every described item by this name.
      const std::string& key = it.key();
      // Key "12" asks for the picture "ItemL12" and "11_2" for "ItemL11_2"; a key of any other
      // form is not tied to a picture.
      if (isDigits(key) || (key.rfind("11_", 0) == 0 && isDigits(key.substr(3)))) asset("ItemL" + key, ip);
    }
  }

  void research(const json& v, const std::string& p) {
    if (!numberedList(v, p, 5, "days")) return;
    for (int d = 1; d <= 5; ++d) {
      std::string dp = p + "/" + std::to_string(d);
      const json& day = v[d];
      if (!day.is_object()) {
        err(dp, "expected a day object");
        continue;
      }
      // These two lists carry a label at element 0, unlike the sequences of rooms and meetings,
      // which are checked from their first element.
      for (const char* k : {"Start", "NoItem"}) {
        if (!day.contains(k))
          err(dp, std::string("missing \"") + k + "\"");
        else
          sequence(day[k], dp + "/" + k, "research", true);
      }
      if (!day.contains("Room")) {
        err(dp, "missing \"Room\"");
        continue;
      }
      const json& floors = day["Room"];
      if (!numberedList(floors, dp + "/Room", 3, "floors")) continue;
      for (int f = 1; f <= 3; ++f) {
        std::string fp = dp + "/Room/" + std::to_string(f);
        // The first floor needs rooms 1 to 5, the others 1 to 4. A floor that is too short is
        // reported and skipped as a whole, and the next one is still checked.
        size_t rooms = f == 1 ? 5 : 4;
        if (!numberedList(floors[f], fp, rooms, "rooms")) continue;
        // Element 0 is checked as a room only if it is an object, so a plain text label there
        // passes.
        if (f == 1 && floors[f][0].is_object()) room(floors[f][0], fp + "/0");  // the outdoors
        for (size_t r = 1; r <= rooms; ++r) room(floors[f][r], fp + "/" + std::to_string(r));
      }
    }
  }

  void room(const json& v, const std::string& p) {
    if (!v.is_object()) return err(p, "expected a room object");
    textSizes(v, p);
    if (!v.contains("Name") || !v["Name"].is_string()) err(p, "missing text \"Name\"");
    if (!v.contains("Start"))
      err(p, "missing \"Start\"");
    else
      sequence(v["Start"], p + "/Start", "room", false);
    for (const char* k : {"Chara", "NoChara"}) {
      if (!v.contains(k)) {
        err(p, std::string("missing \"") + k + "\"");
        continue;
      }
      const json& list = v[k];
      std::string lp = p + "/" + k;
      // A list of the wrong length gets this one message and none of its sequences is looked into.
      if (!list.is_array() || list.empty() || list.size() > 5) {
        err(lp, "expected a list of 1 to 5 sequences (the talk, then touch spots 1 to 4)");
        continue;
      }
      for (size_t i = 0; i < list.size(); ++i) sequence(list[i], lp + "/" + std::to_string(i), "room", false);
    }
  }

  void round(const json& v, const std::string& p) {
    if (!numberedList(v, p, 5, "meetings")) return;
    for (int d = 1; d <= 5; ++d) {
      std::string dp = p + "/" + std::to_string(d);
      const json& m = v[d];
      if (!m.is_object()) {
        err(dp, "expected a meeting object");
        continue;
      }
      for (const char* k : {"Start", "Battle"}) {
        if (!m.contains(k))
          err(dp, std::string("missing \"") + k + "\"");
        else
          sequence(m[k], dp + "/" + k, "meeting", false);
      }
      if (!m.contains("End")) {
        err(dp, "missing \"End\"");
      } else if (numberedList(m["End"], dp + "/End", 3, "bad ends")) {
        // Element 0 is more than a label in this list: it has to carry a text of its own, so it is
        // checked along with the three bad ends.
        const json& end = m["End"];
        if (!end[0].is_object() || !end[0].contains("Body") || !end[0]["Body"].is_string())
          err(dp + "/End/0", "expected an object with the closing text \"Body\"");
        else
          textSizes(end[0], dp + "/End/0");
        for (int k = 1; k <= 3; ++k) {
          std::string bp = dp + "/End/" + std::to_string(k);
          const json& b = end[k];
          if (!b.is_object()) {
            err(bp, "expected a bad-end object");
            continue;
          }
          for (const char* f : {"Name", "Body"})
            if (!b.contains(f) || !b[f].is_string()) err(bp, std::string("missing text \"") + f + "\"");
          textSizes(b, bp);
          // The bad-end view shows the picture the number names.
          if (!b.contains("Value") || !b["Value"].is_number_integer())
            err(bp, "missing number \"Value\"");
          else
            asset("BadendImage" + b["Value"].dump(), bp + "/Value");
        }
      }
      if (!m.contains("Gameover")) {
        err(dp, "missing \"Gameover\"");
      } else if (numberedList(m["Gameover"], dp + "/Gameover", 3, "sequences")) {
        for (int k = 1; k <= 3; ++k)
          sequence(m["Gameover"][k], dp + "/Gameover/" + std::to_string(k), "meeting", false);
      }
    }
  }

  // The one way into entry(), for top-level lists and branches alike. `afterLabel` leaves element
  // 0 unread, and `kind` goes on unchanged to everything nested below.
  void sequence(const json& v, const std::string& p, const std::string& kind, bool afterLabel) {
    if (!v.is_array()) return err(p, "expected a sequence (a list of speak entries)");
    // Branches nest sequences in sequences; a bound keeps the checker's own stack safe.
    if (depth_ >= StoryLint::MAX_NESTING) {
      // Reported only the first time; later sequences past the bound are skipped silently, while
      // everything above the bound is still checked.
      if (!tooDeep_)
        err(p, "sequences nested more than " + std::to_string(StoryLint::MAX_NESTING) +
                   " deep; the checker looks no deeper here or anywhere else");
      tooDeep_ = true;
      return;
    }
    ++depth_;
    // Lowers the depth again on every way out, an exception included, so that sibling sequences
    // start from the same depth.
    struct Leave {
      int& d;
      ~Leave() { --d; }
    } leave{depth_};
    // With a label, a list of four elements is checked from index 1 to 3, and the paths keep those
    // real indices.
    for (size_t i = afterLabel ? 1 : 0; i < v.size(); ++i) {
      std::string ep = p + "/" + std::to_string(i);
      const json& e = v[i];
      entry(e, ep, kind);
      // The entry's type and code are tested again because entry() reports a bad shape but returns
      // nothing. In a list of four, a branching entry at index 1 is reported and one at index 3 is
      // fine.
      if (e.is_object() && e.contains("ID") && e["ID"].is_string() && isBranching(e["ID"].get<std::string>()) &&
          i + 1 < v.size())
        err(ep, "a branching entry (\"" + e["ID"].get<std::string>() +
                    "\") must be the last of its sequence: the entries after it are never reached");
    }
  }

  // A missing key is reported at the entry's path, a value that is no list at the key's own path
  // by sequence(). Branch lists have no label, so they are read from element 0.
  void branch(const json& e, const char* key, const std::string& p, const std::string& kind) {
    if (!e.contains(key)) return err(p, std::string("missing branch \"") + key + "\"");
    sequence(e[key], p + "/" + key, kind, false);
  }

  void itemNumber(const json& e, const char* key, const std::string& p) {
    if (!e.contains(key) || !e[key].is_number_integer())
      return err(p, std::string("missing item number \"") + key + "\"");
    // The range is tested before get<int>() below, so the conversion cannot wrap. A number out of
    // range is not recorded as a use, which saves it a second message about a missing "Items"
    // entry.
    if (!intIn(e[key], 1, 98)) return err(p + "/" + key, "item numbers run from 1 to 98");
    usedItems_.emplace(e[key].get<int>(), p + "/" + key);
  }

  // Without a library in the context the picture checks are skipped and the rest of the check runs
  // as usual.
  void asset(const std::string& name, const std::string& p) {
    if (ctx_.library && !ctx_.library->find(name)) err(p, "no picture \"" + name + "\" in the symbol library");
  }

  void choices(const json& e, const std::string& p, const std::string& kind, bool round) {
    if (!e.contains("Choices") || !e["Choices"].is_array()) return err(p, "missing list \"Choices\"");
    const json& c = e["Choices"];
    std::string cp = p + "/Choices";
    // The buttons read answers 1 to 3 where they exist; a meeting's time-out answer is always number 4.
    if (round ? c.size() != 5 : (c.size() < 2 || c.size() > 4)) {
      err(cp, round ? "a meeting question needs a label, three answers and the time-out answer (5 elements)"
                    : "a question needs a label and one to three answers (2 to 4 elements)");
      return;
    }
    // Counts only answers 1 to 3 that have "After". An answer without it is not offered and needs
    // no "Body"; the time-out answer does not count, so a meeting question where only number 4 has
    // "After" is still reported.
    int offered = 0;
    for (size_t i = 1; i < c.size(); ++i) {
      std::string op = cp + "/" + std::to_string(i);
      const json& o = c[i];
      if (!o.is_object()) {
        err(op, "expected a choice object");
        continue;
      }
      textSizes(o, op);
      if (i < 4 && o.contains("After")) {
        ++offered;
        if (!o.contains("Body") || !o["Body"].is_string()) err(op, "an offered answer needs its text \"Body\"");
      }
      // Index 4 is reached only in a meeting, since the size test above limits other questions to
      // four elements, the label included.
      if (o.contains("After"))
        sequence(o["After"], op + "/After", kind, false);
      else if (i == 4)
        err(op, "the time-out answer needs \"After\"");
      // Asked of each meeting answer that is an object, including one that is not offered and the
      // time-out answer.
      if (round && (!o.contains("Value") || !o["Value"].is_number_integer()))
        err(op, "a meeting answer needs its suspicion change \"Value\"");
    }
    if (offered == 0) err(cp, "no answer is offered (none has \"After\")");
  }

  // Checks in stages: the shape and code first, then the fields of shown entries, the flags of any
  // entry, and last the operands of the particular code. Apart from the first stage a finding does
  // not end the method, so one entry can give several messages.
  void entry(const json& e, const std::string& p, const std::string& kind) {
    if (!e.is_object()) return err(p, "expected a speak entry object");
    if (!e.contains("ID") || !e["ID"].is_string()) return err(p, "missing command code \"ID\"");
    textSizes(e, p);
    std::string id = e["ID"];
    if (!isCode(id)) err(p + "/ID", "unknown command code " + shown(e["ID"]) + " (it would be shown as \"T\")");
    if (isShown(id)) {
      for (const char* k : {"Name", "Body"})
        if (!e.contains(k) || !e[k].is_string()) err(p, std::string("a shown entry needs the text \"") + k + "\"");
      if (e.contains("Name") && e["Name"].is_string()) {
        std::string n = e["Name"];
        // An empty name passes, as do the player and the unknown speaker, which are compared
        // separately from the numbered characters.
        if (!n.empty() && Pro::charaNumber(n) < 0 && n != Pro::PLAYER_NAME && n != Pro::UNKNOWN_SPEAKER)
          err(p + "/Name", shown(e["Name"]) + " is not one of the characters' names");
      }
      // The type test has to come first, and the comparisons work on the JSON number itself rather
      // than an int, so a huge value cannot wrap into 1 to 5.
      if (e.contains("Emotion") && (!e["Emotion"].is_number_integer() || e["Emotion"] < 1 || e["Emotion"] > 5))
        err(p + "/Emotion", "emotions run from 1 to 5");
      if (e.contains("Effect")) {
        static const std::set<std::string> effects = {"SpeakFrameQuake", "SlowSpeak", "VisibleCharacter", "Visible"};
        if (!e["Effect"].is_string() || !effects.count(e["Effect"].get<std::string>()))
          err(p + "/Effect", "expected SpeakFrameQuake, SlowSpeak, VisibleCharacter or Visible");
      }
      if (e.contains("SE") && (!e["SE"].is_string() || !ctx_.seNames.count(e["SE"].get<std::string>())))
        err(p + "/SE", "no sound effect named " + shown(e["SE"]));
      if (e.contains("FontSize") && !e["FontSize"].is_number() && e["FontSize"] != "Default")
        err(p + "/FontSize", "expected a number or \"Default\"");
    }
    // Looked at whatever the code is. The comparison is with the JSON value true, so false, 1 and
    // "true" are all reported.
    for (const char* flag : {"Fade", "Flash", "ChangeSuspicion", "SwitchShowChara", "BlackBackground", "ShowUseItem",
                             "NoShowUseItem", "Succeed"})
      if (e.contains(flag) && e[flag] != true) err(p + "/" + flag, "this flag is written as true, or left out");

    // Each case checks the operands its code needs; a code without a case has none to check. Both
    // branches of a test are required, since either outcome needs a list to go on with.
    if (id == "I") {
      itemNumber(e, "Item", p);
      branch(e, "Have", p, kind);
      branch(e, "NoHave", p, kind);
    } else if (id == "UPI") {
      itemNumber(e, "Item", p);
    } else if (id == "SI") {
      itemNumber(e, "Value", p);
    } else if (id == "RS") {
      if (!e.contains("Value") || !e["Value"].is_number_integer() || e["Value"] < 0 || e["Value"] > 36)
        err(p, "\"Value\" must be a room status from 0 to 36");
    } else if (id == "E") {
      // Event numbers start at 0, unlike item numbers, so 0 passes here but not in itemNumber().
      if (!e.contains("Value") || !e["Value"].is_number_integer() || e["Value"] < 0 || e["Value"] > 98)
        err(p, "\"Value\" must be an event number from 0 to 98");
      if (e.contains("Log") && !e["Log"].is_string()) err(p + "/Log", "expected a text");
    } else if (id == "NER") {
      if (!e.contains("Need") || !e["Need"].is_number_integer() || e["Need"] < 0 || e["Need"] > 98)
        err(p, "\"Need\" must be an event number from 0 to 98");
      branch(e, "Have", p, kind);
      branch(e, "NoHave", p, kind);
    } else if (id == "UIR") {
      itemNumber(e, "Need", p);
      branch(e, "Have", p, kind);
      branch(e, "NoHave", p, kind);
    } else if (id == "UISR") {
      itemNumber(e, "Need", p);
      branch(e, "NoHave", p, kind);
      branch(e, "0", p, kind);
      // Further version branches are optional. "0" is left out because branch() has already walked
      // it and its findings would appear twice. With the keys "0", "2" and "NoHave", only "2" is
      // walked here. These digits are not recorded as item uses, unlike the reply keys of "UI".
      for (auto it = e.begin(); it != e.end(); ++it)
        if (it.key() != "0" && isDigits(it.key())) sequence(it.value(), p + "/" + it.key(), kind, false);
    } else if (id == "B") {
      branch(e, "BattleRoot", p, kind);
      branch(e, "AvoidRoot", p, kind);
    } else if (id == "BGM") {
      // "stop" is accepted without being among the known music names.
      if (!e.contains("Name") || !e["Name"].is_string())
        err(p, "missing music name \"Name\"");
      else if (e["Name"] != "stop" && !ctx_.bgmNames.count(e["Name"].get<std::string>()))
        err(p + "/Name", "no music named " + shown(e["Name"]));
    } else if (id == "CBI" || id == "CBINT" || id == "CCI" || id == "CCINT") {
      if (!e.contains("Name") || !e["Name"].is_string())
        err(p, "missing picture name \"Name\"");
      else
        asset(e["Name"], p + "/Name");
      // The frame stops on it and no scene acts on it: a tap that changes nothing on screen.
      if (id == "CCINT")
        err(p + "/ID",
            "no scene shows a \"CCINT\" picture, so the player taps once over an unchanged screen (use \"CCI\")");
    } else if (id == "RF") {
      // A scene kind with no set of operations in the context offers none, so any name is then
      // reported.
      auto ops = ctx_.operations.find(kind);
      if (!e.contains("Name") || !e["Name"].is_string())
        err(p, "missing operation name \"Name\"");
      else if (ops == ctx_.operations.end() || !ops->second.count(e["Name"].get<std::string>()))
        err(p + "/Name", "the " + kind + " scene offers no operation " + shown(e["Name"]));
    } else if (id == "CR") {
      // The last argument selects the meeting form, with its fixed five elements and a "Value" for
      // each answer; "CRM" uses the shorter form even inside a meeting.
      choices(e, p, kind, true);
      endNo(e, p);
    } else if (id == "CRM") {
      choices(e, p, kind, false);
    } else if (id == "UI") {
      if (kind == "meeting") endNo(e, p);
      bool any = false;
      for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        if (isDigits(k)) {
          // Set before the number is judged, so a reply keyed "120" gets the range message but not
          // the one about having no reply at all. Its sequence is walked as well.
          any = true;
          sequence(it.value(), p + "/" + k, kind, false);
          int n = 0;
          // from_chars() reports a number too large for int through `ec` instead of overflowing:
          // "120" is read and fails the range test, while "99999999999" fails by its error code.
          auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), n);
          if (ec != std::errc() || end != k.data() + k.size() || n < 1 || n > 98)
            err(p + "/" + k, "replies are keyed by item numbers from 1 to 98");
          else
            usedItems_.emplace(n, p + "/" + k);
        }
      }
      if (!any) err(p, "an item question needs at least one reply keyed by an item number");
      // In a meeting the answer also changes the suspicion, so both amounts are required, along
      // with the list for items that have no reply of their own.
      if (kind == "meeting") {
        for (const char* k : {"Good", "Bad"})
          if (!e.contains(k) || !e[k].is_number_integer())
            err(p, std::string("missing suspicion change \"") + k + "\"");
        branch(e, "Excepting", p, kind);
      }
    }
    if (e.contains("Version") && !e["Version"].is_number_integer()) err(p + "/Version", "expected a number");
    // Builds a picture name only from values known to be good, as faulty ones have been reported
    // already: item 5 with version 2 asks for "ItemL5_2".
    if (id == "UPI" && e.contains("Version") && e["Version"].is_number_integer() && e.contains("Item") &&
        intIn(e["Item"], 1, 98))
      asset("ItemL" + e["Item"].dump() + "_" + e["Version"].dump(), p + "/Version");
  }

  // The same three numbers that round() checks in a meeting's "End" list.
  void endNo(const json& e, const std::string& p) {
    if (!e.contains("EndNo") || !e["EndNo"].is_number_integer() || e["EndNo"] < 1 || e["EndNo"] > 3)
      err(p, "\"EndNo\" must be 1, 2 or 3");
  }

  const StoryLintContext& ctx_;
  // Null until items() has found an object, which is how the closing comparison tells that there
  // is nothing to compare with.
  const json* items_ = nullptr;
  int depth_ = 0;
  bool tooDeep_ = false;
  // Item number to the path of its use. A multimap keeps every use, so an item missing from
  // "Items" is reported at each place that names it.
  std::multimap<int, std::string> usedItems_;
};

}  // namespace

// The messages come in the order of the walk, with the missing item entries last; an empty list
// means no finding. The linter keeps references to the context and the story only for the length
// of this call.
std::vector<std::string> StoryLint::check(const nlohmann::json& story, const StoryLintContext& context) {
  Linter l(context);
  // The linter lives outside the try block, so the messages gathered before an exception are kept
  // and returned with the closing one.
  try {
    l.story(story);
  } catch (const std::exception& e) {
    // A shape the checks above did not foresee: still a message, never an abort.
    l.messages.push_back(std::string("/: the checker stopped early: ") + e.what());
  }
  return l.messages;
}

}  // namespace qm

#include "story/SpeakerLint.h"

#include <set>
#include <tuple>

#include "rules/Pro.h"
#include "story/TextIdentifier.h"

namespace qm {

namespace {

using json = nlohmann::json;

// What is on screen at a line: the member whose portrait shows ("" for none), the path of the entry
// that put it there, and whether the whole group stands on screen (every member shows).
struct Screen {
  std::string member;
  std::string picture;
  std::string setAt;
  bool group = false;
};

std::string memberOf(const std::string& speaker) {
  int k = Pro::charaNumber(speaker);
  return k >= 1 && k <= 6 ? Pro::NAME_KEY[size_t(k)] : "";
}

std::string nameOf(const std::string& key) {
  for (size_t k = 1; k <= 6; ++k)
    if (Pro::NAME_KEY[k] == key) return Pro::NAME_STRINGS[k];
  return key;
}

class Walker {
 public:
  std::vector<std::string> messages;

  // `followsSpeaker`: the scene shows the portrait of the member speaking (meetings, rooms); else only
  // what "CCI" entries set (the opening).
  void sequence(const json& v, const std::string& p, bool afterLabel, bool followsSpeaker, Screen s) {
    if (!v.is_array() || ++depth_ > 64) {
      --depth_;
      return;
    }
    for (size_t i = afterLabel ? 1 : 0; i < v.size(); ++i) entry(v[i], p + "/" + std::to_string(i), followsSpeaker, s);
    --depth_;
  }

 private:
  // "Chara_Blue2" → "Blue"; a picture of no one member → "".
  static std::string memberOfPicture(const std::string& symbol) {
    const std::string prefix = "Chara_";
    if (symbol.rfind(prefix, 0) != 0) return "";
    std::string rest = symbol.substr(prefix.size());
    while (!rest.empty() && rest.back() >= '0' && rest.back() <= '9') rest.pop_back();
    for (size_t k = 1; k <= 6; ++k)
      if (Pro::NAME_KEY[k] == rest) return rest;
    return "";
  }

  void line(const json& e, const std::string& p, bool followsSpeaker, Screen& s) {
    std::string speaker = e["Name"].get<std::string>();
    std::string member = memberOf(speaker);
    // On a spoken line, "VisibleCharacter" starts the portrait's leaving as the line appears (the meeting
    // and the rooms step the portrait's run there), so the line is read with the face going; on a question
    // or an item check the face goes once it is asked.
    const bool leaves = e.value("Effect", json()) == "VisibleCharacter";
    const bool spoken = e.value("ID", json()) == "T";
    if (leaves && spoken && !s.group && !member.empty() && followsSpeaker) {
      messages.push_back(p + ": " + speaker + " speaks while their own portrait leaves (\"VisibleCharacter\" on " +
                         "their line: put it on the line after)");
      s.member.clear(), s.picture.clear();
      return;
    }
    if (leaves && spoken) s.member.clear(), s.picture.clear();
    if (speaker.empty()) return;  // narration: nobody speaks over the picture
    std::string shown = s.picture.empty() ? "" : " (" + s.picture + ", from " + s.setAt + ")";
    if (s.group) {
      // every member is on screen
    } else if (!member.empty() && followsSpeaker) {
      s.member = member;
      s.picture = "Chara_" + member;
      s.setAt = p;
    } else if (!member.empty() && s.member.empty()) {
      messages.push_back(p + ": " + speaker + " speaks with no portrait of theirs on screen");
    } else if (!member.empty() && s.member != member) {
      messages.push_back(p + ": " + speaker + " speaks while " + nameOf(s.member) + "'s portrait" + shown +
                         " is the one on screen");
    } else if (member.empty() && !s.member.empty()) {
      messages.push_back(p + ": " + speaker + ", who has no portrait, speaks while " + nameOf(s.member) +
                         "'s portrait" + shown + " is on screen");
    }
    if (leaves && !spoken) s.member.clear(), s.picture.clear();
  }

  void entry(const json& e, const std::string& p, bool followsSpeaker, Screen& s) {
    if (!e.is_object() || !e.contains("ID") || !e["ID"].is_string()) return;
    const std::string id = e["ID"].get<std::string>();
    static const std::set<std::string> notLines = {"BGM", "CBI", "CBINT", "CCI", "CCINT", "RF"};
    if (id == "CCI") {
      std::string symbol = e.value("Name", json()).is_string() ? e["Name"].get<std::string>() : "";
      s.member = memberOfPicture(symbol);
      s.picture = symbol;
      s.setAt = p;
    } else if ((id == "CBI" || id == "CBINT") && !followsSpeaker) {
      s.member.clear();  // the opening's background change takes the character picture away
      s.picture.clear();
    } else if (id == "RF" && e.value("Name", json()) == "startAllCharacterImage") {
      s.group = true;
    } else if (!notLines.count(id) && e.contains("Name") && e["Name"].is_string() && e.contains("Body")) {
      line(e, p, followsSpeaker, s);
    }
    // Branches, answers and replies go on from the screen as it stands at this entry.
    for (const auto& [key, value] : e.items()) {
      if (key == "Choices" && value.is_array()) {
        for (size_t c = 1; c < value.size(); ++c)
          if (value[c].is_object() && value[c].contains("After"))
            sequence(value[c]["After"], p + "/Choices/" + std::to_string(c) + "/After", false, followsSpeaker, s);
      } else if (value.is_array() && !value.empty() && value[0].is_object() && value[0].contains("ID")) {
        sequence(value, p + "/" + key, false, followsSpeaker, s);
      }
    }
  }

  int depth_ = 0;
};

// The ending's portraits, as its scene shows them: each line the frame stops on shows its member
// speaker's portrait while portraits are on ("SwitchShowChara" turns them off and on again before the
// line it marks), and the last portrait stays over narration, the player and members speaking while
// they are off. A "CBI" fade takes the portrait away; a "CBINT" steps on at once and leaves it.
// "VisibleCharacter" sends away a portrait that stands there as its line comes; with none there, the
// speaker's comes and stays. The first line of an item question's reply is shown by the answer itself,
// with no portrait step. A choice's answers, and the replies to the item question, each go on into the
// rest of the ending with their own screen, so the walk carries every screen that can reach a line.
class EndingWalker {
 public:
  explicit EndingWalker(std::vector<std::string>& out) : messages_(out) {}

  struct Screen {
    std::string member;  // whose portrait shows, "" for none
    std::string setAt;   // the entry that put it there
    bool on = true;      // portraits follow the speaker
    bool operator<(const Screen& o) const { return std::tie(member, setAt, on) < std::tie(o.member, o.setAt, o.on); }
  };
  using Screens = std::set<Screen>;

  // `unstepped`: the list's first line is shown with no portrait step (a reply to the item question).
  Screens sequence(const json& v, const std::string& p, size_t from, Screens in, bool unstepped) {
    if (!v.is_array() || ++depth_ > 64) {
      --depth_;
      return in;
    }
    for (size_t i = from; i < v.size() && !in.empty(); ++i) {
      const json& e = v[i];
      const TextIdentifier::Code* code = e.is_object() && e.contains("ID") && e["ID"].is_string()
                                             ? TextIdentifier::find(e["ID"].get<std::string>())
                                             : nullptr;
      if (!code || code->kind == TextIdentifier::Kind::PassOn) continue;
      in = entry(e, *code, p + "/" + std::to_string(i), in, unstepped);
      unstepped = false;
    }
    --depth_;
    return in;
  }

 private:
  static bool isList(const json& v) { return v.is_array() && !v.empty() && v[0].is_object() && v[0].contains("ID"); }
  static std::string givenName(const std::string& full) {
    // The surname is the first character (one UTF-8 sequence); the given name is what narration uses.
    size_t n = 1;
    while (n < full.size() && (static_cast<unsigned char>(full[n]) & 0xC0) == 0x80) ++n;
    return full.substr(n);
  }
  // The members a narration line names, unless it names the member whose portrait shows.
  static std::string othersNamed(const std::string& body, const std::string& shown) {
    std::string names;
    for (size_t k = 1; k <= 6; ++k) {
      if (body.find(givenName(Pro::NAME_STRINGS[k])) == std::string::npos) continue;
      if (Pro::NAME_KEY[k] == shown) return "";
      names += (names.empty() ? "" : "、") + Pro::NAME_STRINGS[k];
    }
    return names;
  }

  void say(const std::string& m) {
    if (seen_.insert(m).second) messages_.push_back(m);
  }

  void line(const json& e, const std::string& p, bool unstepped, Screen& s) {
    std::string speaker = e["Name"].get<std::string>();
    std::string member = memberOf(speaker);
    bool shown = !s.member.empty();
    std::string portrait = shown ? nameOf(s.member) + "'s portrait (Chara_" + s.member + ", from " + s.setAt + ")" : "";
    if (!unstepped && shown && e.value("Effect", json()) == "VisibleCharacter") {
      // The standing portrait starts to close as the line comes (a speaker's slides in closing too).
      s.member.clear(), s.setAt.clear();
      return;
    }
    if (!unstepped && s.on && !member.empty()) {
      s.member = member;
      s.setAt = p;
    } else if (!member.empty() && !shown) {
      if (s.on) say(p + ": " + speaker + " speaks with no portrait of theirs on screen");
    } else if (!member.empty() && s.member != member) {
      say(p + ": " + speaker + " speaks while " + portrait + " is the one on screen");
    } else if (member.empty() && !speaker.empty() && shown) {
      say(p + ": " + speaker + ", who has no portrait, speaks while " + portrait + " is on screen");
    } else if (speaker.empty() && shown && e.contains("Body") && e["Body"].is_string()) {
      std::string others = othersNamed(e["Body"].get<std::string>(), s.member);
      if (!others.empty()) say(p + ": narration about " + others + " while " + portrait + " is on screen");
    }
  }

  Screens entry(const json& e, const TextIdentifier::Code& code, const std::string& p, const Screens& in,
                bool unstepped) {
    const std::string id = code.id;
    if (code.kind == TextIdentifier::Kind::Branch) {
      // The talk goes on into one of the lists; each goes on with its own screen.
      Screens out;
      bool any = false;
      for (const auto& [key, value] : e.items())
        if (isList(value)) {
          any = true;
          for (const Screen& s : sequence(value, p + "/" + key, 0, in, unstepped)) out.insert(s);
        }
      return any ? out : in;
    }
    Screens after;
    for (Screen s : in) {
      // A "CBINT" steps on by itself: its own marks are never read.
      if (!unstepped && id != TextIdentifier::CHANGE_BACKGROUND_IMAGE_NO_TIME && e.value("SwitchShowChara", false))
        s.on = !s.on;
      if (code.kind == TextIdentifier::Kind::Shown && e.contains("Name") && e["Name"].is_string()) {
        line(e, p, unstepped, s);
      } else if (id == TextIdentifier::CHANGE_BACKGROUND_IMAGE) {
        s.member.clear(), s.setAt.clear();  // the fade takes the portrait away
      } else if (!unstepped && id != TextIdentifier::CHANGE_BACKGROUND_IMAGE_NO_TIME &&
                 e.value("Effect", json()) == "VisibleCharacter") {
        s.member.clear(), s.setAt.clear();
      }
      after.insert(s);
    }
    if (e.contains("Choices") && e["Choices"].is_array()) {
      // The answers that settle the question go on; the others come back to it.
      const json& choices = e["Choices"];
      Screens out, again;
      bool anySucceeds = false;
      for (size_t c = 1; c < choices.size(); ++c) {
        if (!choices[c].is_object() || !choices[c].contains("After")) continue;
        const json& a = choices[c]["After"];
        bool succeeds = false;
        if (a.is_array())
          for (const json& x : a)
            if (x.is_object() && x.value("Succeed", json()) == true) succeeds = true;
        anySucceeds = anySucceeds || succeeds;
        for (const Screen& s : sequence(a, p + "/Choices/" + std::to_string(c) + "/After", 0, after, false))
          (succeeds ? out : again).insert(s);
      }
      if (!anySucceeds) out.insert(again.begin(), again.end());
      return out.empty() ? after : out;
    }
    if (id == TextIdentifier::USE_ITEM) {
      // A wrong item's words lead back to the question, so the replies start from either screen.
      Screens asked = after;
      if (e.contains("Excepting"))
        for (const Screen& s : sequence(e["Excepting"], p + "/Excepting", 0, after, true)) asked.insert(s);
      Screens out;
      for (const auto& [key, value] : e.items())
        if (key != "Excepting" && isList(value))
          for (const Screen& s : sequence(value, p + "/" + key, 0, asked, true)) out.insert(s);
      return out.empty() ? after : out;
    }
    for (const auto& [key, value] : e.items())
      if (isList(value)) sequence(value, p + "/" + key, 0, after, false);
    return after;
  }

  std::vector<std::string>& messages_;
  std::set<std::string> seen_;
  int depth_ = 0;
};

const json* at(const json& v, const std::string& key) { return v.is_object() && v.contains(key) ? &v[key] : nullptr; }

}  // namespace

std::vector<std::string> SpeakerLint::check(const json& story) {
  Walker w;
  if (!story.is_object()) return {};
  if (const json* o = at(story, "Opening")) w.sequence(*o, "/Opening", true, false, {});
  if (const json* round = at(story, "Round"); round && round->is_array()) {
    for (size_t d = 1; d < round->size(); ++d) {
      const json& m = (*round)[d];
      std::string dp = "/Round/" + std::to_string(d);
      if (const json* st = at(m, "Start")) w.sequence(*st, dp + "/Start", false, true, {});
      if (const json* b = at(m, "Battle")) w.sequence(*b, dp + "/Battle", false, true, {});
      if (const json* g = at(m, "Gameover"); g && g->is_array())
        for (size_t k = 1; k < g->size(); ++k)
          w.sequence((*g)[k], dp + "/Gameover/" + std::to_string(k), false, true, {});
    }
  }
  if (const json* research = at(story, "Research"); research && research->is_array()) {
    for (size_t d = 1; d < research->size(); ++d) {
      const json* floors = at((*research)[d], "Room");
      if (!floors || !floors->is_array()) continue;
      for (size_t f = 1; f < floors->size(); ++f) {
        const json& rooms = (*floors)[f];
        if (!rooms.is_array()) continue;
        for (size_t r = 0; r < rooms.size(); ++r) {
          const json* talks = at(rooms[r], "Chara");
          if (!talks || !talks->is_array()) continue;
          std::string rp =
              "/Research/" + std::to_string(d) + "/Room/" + std::to_string(f) + "/" + std::to_string(r) + "/Chara";
          for (size_t t = 0; t < talks->size(); ++t)
            w.sequence((*talks)[t], rp + "/" + std::to_string(t), false, true, {});
        }
      }
    }
  }
  if (const json* endings = at(story, "Ending"); endings && endings->is_array()) {
    EndingWalker ew(w.messages);
    for (size_t n = 1; n < endings->size(); ++n)
      ew.sequence((*endings)[n], "/Ending/" + std::to_string(n), 1, {EndingWalker::Screen{}}, false);
  }
  return w.messages;
}

}  // namespace qm

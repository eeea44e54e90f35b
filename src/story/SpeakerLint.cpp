#include "story/SpeakerLint.h"

#include <set>

#include "rules/Pro.h"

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
  static std::string memberOf(const std::string& speaker) {
    int k = Pro::charaNumber(speaker);
    return k >= 1 && k <= 6 ? Pro::NAME_KEY[size_t(k)] : "";
  }
  static std::string nameOf(const std::string& key) {
    for (size_t k = 1; k <= 6; ++k)
      if (Pro::NAME_KEY[k] == key) return Pro::NAME_STRINGS[k];
    return key;
  }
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
    if (speaker.empty()) return;  // narration: nobody speaks over the picture
    std::string member = memberOf(speaker);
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
    if (e.value("Effect", json()) == "VisibleCharacter") s.member.clear(), s.picture.clear();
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
  return w.messages;
}

}  // namespace qm

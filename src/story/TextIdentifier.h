// The command codes of speak entries ("ID" of an entry in the story file) and, in one table, what a
// step of the speak frame does with each: the interpreter, the story checker, the scenes and the tools
// all read it, so no list of codes is written twice. What each code does to the game is the
// interpreter's (SpeakInterpreter) and the scenes' business, not this table's.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace qm {

struct TextIdentifier {
  static constexpr const char* NORMAL_TEXT = "T";
  static constexpr const char* CHOICES = "C";
  static constexpr const char* COMMAND_BEFORE = "CB";
  static constexpr const char* COMMAND_TEXT = "CM";
  static constexpr const char* BRANCH = "B";
  static constexpr const char* ITEM = "I";
  static constexpr const char* GET_ITEM = "GI";
  static constexpr const char* UPDATE_ITEM = "UPI";
  static constexpr const char* USE_ITEM = "UI";
  static constexpr const char* CHOICES_IN_ROUND = "CR";
  static constexpr const char* USE_ITEM_IN_ROOM = "UIR";
  static constexpr const char* USE_ITEMS_IN_ROOM = "UISR";
  static constexpr const char* NEED_EVENT_IN_ROOM = "NER";
  static constexpr const char* ROOM_STATUS = "RS";
  static constexpr const char* SET_EVENT = "E";
  static constexpr const char* CHOICES_IN_ROOM = "CRM";
  static constexpr const char* CHANGE_BACKGROUND_IMAGE = "CBI";
  static constexpr const char* CHANGE_BACKGROUND_IMAGE_NO_TIME = "CBINT";
  static constexpr const char* CHANGE_CHARA_IMAGE = "CCI";
  static constexpr const char* CHANGE_CHARA_IMAGE_NO_TIME = "CCINT";
  static constexpr const char* RUN_FUNCTION = "RF";
  static constexpr const char* PLAY_BGM = "BGM";
  static constexpr const char* SHOW_ITEM = "SI";
  static constexpr const char* CLOSE_ITEM = "CI";
  static constexpr const char* CHOICE_END = "CE";

  // What a step does when it reaches an entry of a code.
  enum class Kind {
    Shown,     // shown on the frame (name plate, typed text, conversation log), after its own silent effect
    Branch,    // replaced by one of its lists; the step goes on into that list
    PassOn,    // carried out without a screen; the step goes on to the next entry
    SceneAct,  // the step stops with nothing shown; the scene carries it out and takes the next step
  };
  struct Code {
    const char* id;
    Kind kind;
  };
  // Each code as a value for scenes to switch on, in the order of CODES.
  enum class Id {
    NormalText,
    Choices,
    CommandBefore,
    CommandText,
    Branch,
    Item,
    GetItem,
    UpdateItem,
    UseItem,
    ChoicesInRound,
    UseItemInRoom,
    UseItemsInRoom,
    NeedEventInRoom,
    RoomStatus,
    SetEvent,
    ChoicesInRoom,
    ChangeBackgroundImage,
    ChangeBackgroundImageNoTime,
    ChangeCharaImage,
    ChangeCharaImageNoTime,
    RunFunction,
    PlayBgm,
    ShowItem,
    CloseItem,
    ChoiceEnd,
    Unknown,  // a code the format does not know (or none)
  };

  static constexpr std::array<Code, 25> CODES = {{
      {NORMAL_TEXT, Kind::Shown},
      {CHOICES, Kind::SceneAct},
      {COMMAND_BEFORE, Kind::Shown},
      {COMMAND_TEXT, Kind::Shown},
      {BRANCH, Kind::Branch},
      {ITEM, Kind::Branch},
      {GET_ITEM, Kind::Shown},
      {UPDATE_ITEM, Kind::Shown},
      {USE_ITEM, Kind::SceneAct},
      {CHOICES_IN_ROUND, Kind::SceneAct},
      {USE_ITEM_IN_ROOM, Kind::Branch},
      {USE_ITEMS_IN_ROOM, Kind::Branch},
      {NEED_EVENT_IN_ROOM, Kind::Branch},
      {ROOM_STATUS, Kind::Shown},
      {SET_EVENT, Kind::Shown},
      {CHOICES_IN_ROOM, Kind::Shown},  // shown whole at once, then the room asks the question
      {CHANGE_BACKGROUND_IMAGE, Kind::SceneAct},
      {CHANGE_BACKGROUND_IMAGE_NO_TIME, Kind::SceneAct},
      {CHANGE_CHARA_IMAGE, Kind::SceneAct},
      {CHANGE_CHARA_IMAGE_NO_TIME, Kind::SceneAct},
      {RUN_FUNCTION, Kind::SceneAct},
      {PLAY_BGM, Kind::PassOn},
      {SHOW_ITEM, Kind::Shown},
      {CLOSE_ITEM, Kind::Shown},
      {CHOICE_END, Kind::Shown},
  }};

  // Every code, in the order of the table.
  static constexpr std::array<const char*, CODES.size()> ALL = [] {
    std::array<const char*, CODES.size()> ids{};
    for (size_t i = 0; i < CODES.size(); ++i) ids[i] = CODES[i].id;
    return ids;
  }();

  // The table's row for a code, or null for a code the story format does not know.
  static constexpr const Code* find(std::string_view id) {
    for (const Code& c : CODES)
      if (id == c.id) return &c;
    return nullptr;
  }
  static constexpr bool isCode(std::string_view id) { return find(id) != nullptr; }
  static constexpr Id idOf(std::string_view id) {
    for (size_t i = 0; i < CODES.size(); ++i)
      if (id == CODES[i].id) return Id(i);
    return Id::Unknown;
  }
  // A code the format does not know is shown, as the frame treats it.
  static constexpr Kind kindOf(std::string_view id) {
    const Code* c = find(id);
    return c ? c->kind : Kind::Shown;
  }
  static constexpr Kind kindOf(Id id) { return size_t(id) < CODES.size() ? CODES[size_t(id)].kind : Kind::Shown; }
  static constexpr bool isShown(std::string_view id) { return kindOf(id) == Kind::Shown; }
  static constexpr bool isBranch(std::string_view id) { return kindOf(id) == Kind::Branch; }
  static constexpr bool isSceneAct(std::string_view id) { return kindOf(id) == Kind::SceneAct; }
};

// The table and the enumeration must stay in step.
static_assert(TextIdentifier::idOf(TextIdentifier::NORMAL_TEXT) == TextIdentifier::Id::NormalText);
static_assert(TextIdentifier::idOf(TextIdentifier::RUN_FUNCTION) == TextIdentifier::Id::RunFunction);
static_assert(TextIdentifier::idOf(TextIdentifier::CHOICE_END) == TextIdentifier::Id::ChoiceEnd);
static_assert(TextIdentifier::idOf(TextIdentifier::USE_ITEM) == TextIdentifier::Id::UseItem);
static_assert(TextIdentifier::idOf(TextIdentifier::CHANGE_BACKGROUND_IMAGE) ==
              TextIdentifier::Id::ChangeBackgroundImage);
static_assert(size_t(TextIdentifier::Id::Unknown) == TextIdentifier::CODES.size());

}  // namespace qm

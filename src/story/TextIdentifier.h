// The command codes of speak entries ("ID" of an entry in the story file).
#pragma once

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

  static constexpr const char* ALL[25] = {NORMAL_TEXT,
                                          CHOICES,
                                          COMMAND_BEFORE,
                                          COMMAND_TEXT,
                                          BRANCH,
                                          ITEM,
                                          GET_ITEM,
                                          UPDATE_ITEM,
                                          USE_ITEM,
                                          CHOICES_IN_ROUND,
                                          USE_ITEM_IN_ROOM,
                                          USE_ITEMS_IN_ROOM,
                                          NEED_EVENT_IN_ROOM,
                                          ROOM_STATUS,
                                          SET_EVENT,
                                          CHOICES_IN_ROOM,
                                          CHANGE_BACKGROUND_IMAGE,
                                          CHANGE_BACKGROUND_IMAGE_NO_TIME,
                                          CHANGE_CHARA_IMAGE,
                                          CHANGE_CHARA_IMAGE_NO_TIME,
                                          RUN_FUNCTION,
                                          PLAY_BGM,
                                          SHOW_ITEM,
                                          CLOSE_ITEM,
                                          CHOICE_END};
};

}  // namespace qm

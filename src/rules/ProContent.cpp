// The characters of the story and the texts the rule book carries: names, colours, profiles, the
// day titles and the lines said beside an interstitial. Story content lives here in one place; the
// story file's speaker names must match NAME_STRINGS exactly.
#include "rules/Pro.h"

namespace qm {

const std::array<std::string, 8> Pro::NAME_STRINGS = {
    "",
    "沈砚秋",      // 1 Red: the club's president
    "顾清澜",      // 2 Blue: the translator
    "陆明远",      // 3 Yellow: the old house's heir
    "叶知夏",      // 4 Green: the medical student
    "唐小棠",      // 5 Pink: the youngest member
    "白若溪",      // 6 White: the one who died
    "温墨（我）",  // 7 Black: the player
};
const std::string Pro::PLAYER_NAME = "温墨";
const std::string Pro::UNKNOWN_SPEAKER = "？？？";

const std::map<std::string, uint32_t> Pro::NAME_COLOR = {
    {"沈砚秋", 0xC12B27}, {"顾清澜", 0x2CA6E0},     {"陆明远", 0x787107}, {"叶知夏", 0x048E3B}, {"唐小棠", 0xDA61BF},
    {"白若溪", 0xFFFFCC}, {"温墨（我）", 0x999999}, {"温墨", 0x999999},   {"？？？", 0xFFFFFF},
};
const std::map<std::string, std::string> Pro::NAME_COLOR_STRING = {
    {"沈砚秋", "#C12B27"},     {"顾清澜", "#2CA6E0"}, {"陆明远", "#787107"},
    {"叶知夏", "#048E3B"},     {"唐小棠", "#DA61BF"}, {"白若溪", "#FFFFCC"},
    {"温墨（我）", "#999999"}, {"温墨", "#999999"},   {"？？？", "#FFFFFF"},
};

Pro::Pro(std::shared_ptr<const nlohmann::json> story, SharedObjectManager* state)
    : firstStoryObject(std::move(story)), state_(state) {
  charaDetailText1 = {
      "",
      "22岁\n女\n说一不二的社长",
      "21岁\n女\n能读懂五种语言",
      "23岁\n男\n这座老宅的继承人",
      "22岁\n女\n医学院的高材生",
      "19岁\n女\n社里年纪最小的",
      "21岁\n女\n再也不会开口了",
  };
  charaDetailSerif1 = {
      "",
      "规矩就是规矩。\n谁都别想例外。",
      "译错一个字，\n整本书就死了。",
      "这宅子里的每块砖，\n我都比你们熟。",
      "伤口不会说谎，\n人才会。",
      "前辈们都好厉害……\n我能帮上忙吗？",
      "温墨，\n那页手稿你看过了吧。",
  };
  charaDetailText2 = {
      "",
      "鹭湖文学社的社长。做事一丝不苟，对社员要求严格，却总在最后一个离开活动室。这次合宿是她一手安排的，"
      "她绝不会允许任何事情脱离掌控——包括真相。",
      "话不多，却总在观察。她习惯把别人说过的话在心里反复推敲，像推敲一段难译的句子。被她盯上的破绽，"
      "很少能逃过去。",
      "鹭湖庄是他祖父留下的宅子。他熟悉每一条走廊、每一扇会响的门。他对白若溪的感情，社里人人心照不宣。",
      "冷静得近乎冷淡。她看过的伤口比我们读过的小说还多，一眼就能分辨一道淤青是撞出来的还是被人推出来的。",
      "入社才半年，总是跟在前辈身后。她相信每个人，也因此最容易被说服——但她的记性好得出奇。",
      "我的同级生，也是我最好的对手。那天夜里，在楼梯口，她拿着那页手稿……我只是想把它抢回来。"
      "我没想到她会摔下去。",
  };
  dayTitleText = {
      "", "别让任何人看出破绽", "处理好楼梯口的痕迹", "找到被撕走的那一页", "让怀疑转向别处", "熬过最后一夜",
  };
  interText = {"",
               "很有意思的app哦",
               "这个app不错啊",
               "我正在热衷这个！",
               "要看我的推荐吗…",
               "还是挺喜欢这个的",
               "很推荐这个app"};
}

}  // namespace qm

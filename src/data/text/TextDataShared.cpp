/*
 * Holds the constant names, colours and format patterns shared by the game's screens, and builds
 * strings from them. Most helpers pick a pattern and fill it through StringFormat, so the number
 * and order of a pattern's placeholders are a contract with its callers. The sparse lookup tables
 * are built at compile time from lists of enum and name pairs. The currency sprite names and the
 * last texture pattern are the shared state that changes at run time. The nickname and mission
 * helpers also read TextData's tables, so a language must be loaded before their results carry
 * real text.
 */
#include "data/text/TextDataShared.h"

#include <utf8cpp/utf8.h>

#include <iterator>
#include <regex>

#include "battle/units/AniState.h"
#include "data/text/TextData.h"
#include "modes/arena/RankBattleManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "ui/PopUpManager.h"

namespace {

// Pairs a command with its name, so the list below needs no particular order and no filler rows
// for commands without an effect.
struct CommandName {
    SkillCommandType type;
    const char* name;
};

// Spreads the pairs over a table indexed by the command's number. N is the table size given by the
// caller and M is deduced from the list. Slots without a pair stay null, and a repeated command
// keeps the last name. Since the result initialises a constinit object, a command number of N or
// more stops the build instead of writing past the table.
template <std::size_t N, std::size_t M>
constexpr std::array<const char*, N> byCommand(const CommandName (&entries)[M]) {
    std::array<const char*, N> table{};
    for (const auto& e : entries) table[static_cast<std::size_t>(e.type)] = e.name;
    return table;
}

struct ClipName {
    AniState state;
    const char* name;
};

// The same construction for animation states: states that the list leaves out end up null.
template <std::size_t N, std::size_t M>
constexpr std::array<const char*, N> byAniState(const ClipName (&entries)[M]) {
    std::array<const char*, N> table{};
    for (const auto& e : entries) table[static_cast<std::size_t>(e.state)] = e.name;
    return table;
}

// Several commands may share one effect name; Stun and Dispel_Stun both give "4_Stun". A command
// missing from this list gets no path from StateEffectPath, so a new command with a visible effect
// needs a row here.
constexpr CommandName kStateEffectNames[] = {
    {SkillCommandType::Dot_Damage, "3_Poison"},
    {SkillCommandType::Buff_Cri, "buff_04"},
    {SkillCommandType::Debuff_Cri, "buff_04"},
    {SkillCommandType::Buff_AtkSpeed, "buff_04"},
    {SkillCommandType::Debuff_AtkSpeed, "buff_04_1"},
    {SkillCommandType::Buff_Dodge, "buff_04"},
    {SkillCommandType::Debuff_Dodge, "buff_04_1"},
    {SkillCommandType::Buff_Move, "buff_02"},
    {SkillCommandType::Debuff_Move, "buff_02_1"},
    {SkillCommandType::Buff_MaxHp, "buff_03"},
    {SkillCommandType::Buff_Atk, "buff_00"},
    {SkillCommandType::Debuff_Atk, "buff_00_1"},
    {SkillCommandType::Buff_Def, "buff_01"},
    {SkillCommandType::Debuff_Def, "buff_01_1"},
    {SkillCommandType::Stun, "4_Stun"},
    {SkillCommandType::Silence, "8_Silence"},
    {SkillCommandType::Binding, "17_Bind"},
    {SkillCommandType::Blind, "blindness"},
    {SkillCommandType::Fear, "Debuff_Fear"},
    {SkillCommandType::Aggressive, "6_Provocation"},
    {SkillCommandType::Traite, "betrayal"},
    {SkillCommandType::Hax, "13_Transformation"},
    {SkillCommandType::AD_Shild, "protective_00"},
    {SkillCommandType::AP_Shild, "protective_01"},
    {SkillCommandType::AllDmg_Shild, "protective_02"},
    {SkillCommandType::Unbeatable_Shild, "protective_03"},
    {SkillCommandType::AntiMagic_Shild, "protective_04"},
    {SkillCommandType::Blood_Shild, "protective_07"},
    {SkillCommandType::Heal, "1_Heal"},
    {SkillCommandType::Dot_Heal, "1_Dot_Heal"},
    {SkillCommandType::Revival, "2_Revival"},
    {SkillCommandType::TargetHpPerHeal, "1_Heal"},
    {SkillCommandType::Buff_AtkVamp, "blood_Heal"},
    {SkillCommandType::immolation, "15_BerserkBase"},
    {SkillCommandType::Change_Pos, "16_Teleport"},
    {SkillCommandType::Buff_Dual_AP, "buff_00"},
    {SkillCommandType::Buff_Dual_Util, "buff_02"},
    {SkillCommandType::Berserk, "56_meddling"},
    {SkillCommandType::Recovery_Shild, "57_absorb_buff"},
    {SkillCommandType::Summon, "Summon"},
    {SkillCommandType::Buff_ReduceDef, "buff_penetration_00"},
    {SkillCommandType::DeBuff_ReduceDef, "buff_penetration_01"},
    {SkillCommandType::Return_Dmg, "67_reflect_buff"},
    {SkillCommandType::Buff_Dual_AD, "buff_00"},
    {SkillCommandType::Overheating, "buff_00"},
    {SkillCommandType::Totem_debuff, "buff_00_1"},
    {SkillCommandType::Frozen, "Ice_Debuff"},
    {SkillCommandType::ChainHeal, "1_Heal_1"},
    {SkillCommandType::Summon_Various, "Napshiloan_Summon"},
    {SkillCommandType::Clean, "Clean"},
    {SkillCommandType::Summon_RaidMap, "Summon"},
    {SkillCommandType::DmgAfterSec, "skull"},
    {SkillCommandType::Share_Damage, "Share_Damege_Shild"},
    {SkillCommandType::Buff_EnemyKillApUp, "Giant"},
    {SkillCommandType::Debuff_Dual, "buff_00_1"},
    {SkillCommandType::Debuff_AtkMoveSpd, "buff_04_1"},
    {SkillCommandType::buff_ReduceDmg, "buff_01"},
    {SkillCommandType::Aggressive_ReduceDmg, "buff_01"},
    {SkillCommandType::Death, "Death_effect"},
    {SkillCommandType::Tombstone, "0_Tombstone"},
    {SkillCommandType::Asura_Shild, "Asura_Shild"},
    {SkillCommandType::Jangsi, "13_Transformation_1"},
    {SkillCommandType::Debuff_DefAll, "buff_01_1"},
    {SkillCommandType::DotHeal_AtkSpeed, "buff_04"},
    {SkillCommandType::Buff_Move_ReduceDmg, "buff_02_1"},
    {SkillCommandType::DotBleeding_DamageVamp, "3_Poison"},
    {SkillCommandType::Dispel_Stun, "4_Stun"},
    {SkillCommandType::Buff_AntiMagicShield_buff_ReduceDmg, "buff_01"},
    {SkillCommandType::Buff_Atk_Unbeatable_Shild, "buff_00"},
    {SkillCommandType::Frozen_Removeshield, "Ice_Debuff"},
    {SkillCommandType::Summon_Time, "Summon"},
    {SkillCommandType::ShildTogether, "protective_02"},
    {SkillCommandType::All_Dodge, "protective_08"},
    {SkillCommandType::ChargeMagicDmg, "ChargeApDmg"},
};

// None and None2 have no clip; End has an empty one.
constexpr ClipName kUnitClipNames[] = {
    {AniState::IDLE, "Idle"},
    {AniState::SPAWN, "Appearance"},
    {AniState::ATTACK, "Atk1"},
    {AniState::HIT, "Hit"},
    {AniState::DIE, "Die"},
    {AniState::RUN, "Run"},
    {AniState::WIN, "Victory"},
    {AniState::KnockDown, "KnockDown"},
    {AniState::ATTACK2, "Atk2"},
    {AniState::Move, "Move"},
    {AniState::MainSkill, "Skill1"},
    {AniState::AtkSkill1, "Atk_Skill1"},
    {AniState::AtkSkill2, "Atk_Skill2"},
    {AniState::AtkSkill3, "Atk_Skill3"},
    {AniState::AtkSkill4, "Atk_Skill4"},
    {AniState::AtkSkill5, "Atk_Skill5"},
    {AniState::AtkSkill6, "Atk_Skill6"},
    {AniState::NATK_WIDE, "NAtkWide"},
    {AniState::RevivalWait, "DieIng"},
    {AniState::Revival, "Revival"},
    {AniState::DESTROY, "Idle"},
    {AniState::BossCasting, "Idle"},
    {AniState::Attach, "Attach"},
    {AniState::NoTouchDie, "NoTouchDie"},
    {AniState::End, ""},
};

// ASCII only: country codes are ASCII, and a locale-aware lowering would turn "IS" into something
// else under a Turkish locale.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Replaces malformed byte sequences with the Unicode replacement character. The checked utf8
// functions used below throw on malformed input, so text typed by a player has to pass through
// here first.
std::string ValidUtf8(std::string_view text) {
    std::string out;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

// Length as the game's strings count it: UTF-16 code units.
int Utf16Length(std::string_view text) {
    if (text.empty()) return 0;
    const std::string valid = ValidUtf8(text);
    int units = 0;
    auto it = valid.begin();
    while (it != valid.end()) {
        const uint32_t cp = utf8::next(it, valid.end());
        // Code points from 0x10000 up take two UTF-16 units, the rest one. A Korean syllable
        // therefore counts 1 although it is three bytes long in UTF-8, and an emoji such as
        // U+1F600 counts 2.
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::wstring ToWide(std::string_view text) {
    const std::string valid = ValidUtf8(text);
    std::wstring wide;
    // Each code point becomes one wchar_t, which holds only where wchar_t has 32 bits; the
    // static_assert below guards this.
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(wide));
    return wide;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search text is found at every position, so without this return the loop would never
    // end.
    if (from.empty()) return;
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continues behind the inserted text, so a replacement that itself contains the searched
        // text is not replaced again, which could otherwise go on forever.
        pos += to.size();
    }
}

}  // namespace

static_assert(sizeof(wchar_t) == 4, "the nickname check matches code points as wchar_t");

// clang-format off
constinit const std::array<const char*, 57> TextDataShared::StatInfoText = std::to_array<const char*>({
    /*  0 */ "{0} {1}",
    /*  1 */ "(+{0})",
    /*  2 */ "{0} (Lv.{1})",
    /*  3 */ "{0}%",
    /*  4 */ "+{0}",
    /*  5 */ "-{0}",
    /*  6 */ "x{0}",
    /*  7 */ "{0}{1}",
    /*  8 */ "{0} : {1}",
    /*  9 */ "{0} / {1}",
    /* 10 */ "{0} - {1}",
    /* 11 */ "{0}/{1}",
    /* 12 */ "{0}:{1}",
    /* 13 */ "{0:0#} : {1:0#}",
    /* 14 */ "{0}(+{1})",
    /* 15 */ "{0}_{1}",
    /* 16 */ "Lv.{0}",
    /* 17 */ "{0}. {1}",
    /* 18 */ "{0}  ~  {1}",
    /* 19 */ "{0:D2}:{1:D2}:{2:D2}",
    /* 20 */ "{0}\n{1}",
    /* 21 */ "{0}\n\n{1}",
    /* 22 */ "({0})",
    /* 23 */ "({0}%)",
    /* 24 */ "{0} <size=24>({1})</size>",
    /* 25 */ "{0}~{1}",
    /* 26 */ "{0:F1}",
    /* 27 */ "{0}% <size=24>({1}%)</size>",
    /* 28 */ "{0:D2}:{1:D2}",
    /* 29 */ "{0:D2} : {1:D2}",
    /* 30 */ "{0}{1}{2}",
    /* 31 */ "{0} ~ {1}",
    /* 32 */ "V{0}",
    /* 33 */ "{0} :  <color=#fff58900>{1}</color>",
    /* 34 */ "{0} :  <color=#fff58900>{1} ({2:D2} : {3:D2})</color>",
    /* 35 */ "({0}/{1})",
    /* 36 */ "({0} {1})",
    /* 37 */ "{0:F1} {1:F1}",
    /* 38 */ "(+{0:F1})",
    /* 39 */ "{0:D2}",
    /* 40 */ "{0:F1}%",
    /* 41 */ "{0}:",
    /* 42 */ "{0} <color=#fff83500>x{1}</color>",
    /* 43 */ "{0} {1:F2}",
    /* 44 */ "{0}_{1}_{2}",
    /* 45 */ "+{0}%",
    /* 46 */ "*{0}",
    /* 47 */ "*{0}~*{1}",
    /* 48 */ "{0}~",
    /* 49 */ "{0}<color=#ff0000> (-{1})</color>",
    /* 50 */ "{0}<color=#00c2fc> (+{1})</color>",
    /* 51 */ "{0} : {1}\n",
    /* 52 */ "<color=#ff0000>{0}</color>",
    /* 53 */ "<color=#ffffff>{0}</color>",
    /* 54 */ "{0} / {1} / {2}",
    /* 55 */ "{0}({1})",
    /* 56 */ "<color=#ffff00>{0}</color>",
});

// ColorForm supplies the "#", so the colour values below are written without it. They have six or
// eight hex digits.
constinit const char* const TextDataShared::ColorForm = "<color=#{0}>{1}</color>";
constinit const char* const TextDataShared::YellowColor = "ffff00ff";
constinit const char* const TextDataShared::RedColor = "ff0000ff";
constinit const char* const TextDataShared::GreenColor = "00ff00ff";
constinit const char* const TextDataShared::UI_GreenColor = "3ce600ff";
constinit const char* const TextDataShared::UI_YellowColor = "fff835";
constinit const char* const TextDataShared::UI_GrayColor = "635f5dff";
constinit const char* const TextDataShared::UI_RedColor = "c80000ff";
constinit const char* const TextDataShared::UI_Red2Color = "ff0000ff";
constinit const char* const TextDataShared::UI_OrangeColor = "ffbd0100";
constinit const char* const TextDataShared::UI_EliteColor = "ff9600";
constinit const char* const TextDataShared::UI_TribeColor = "dc64ff";

// The position is the currency's number. This list is the fixed source; rebuildUserPointSpriteName
// copies it into the larger, changeable UserPointSpriteName.
constinit const std::array<const char*, 27> TextDataShared::OriUserPointSpriteName = std::to_array<const char*>({
    /*  0 None         */ "CommonIcon_65",
    /*  1 Cash         */ "CommonIcon_10",
    /*  2 GoBell       */ "CommonIcon_11",
    /*  3 Gold         */ "CommonIcon_12",
    /*  4 ActPw        */ "CommonIcon_25",
    /*  5 SvBell       */ "CommonIcon_SvCo",
    /*  6 BlkCo        */ "CommonIcon_BlkCo",
    /*  7 RedCo        */ "CommonIcon_RedCo",
    /*  8 WtBell       */ "CommonIcon_27",
    /*  9 SpclDTk      */ "CommonIcon_Tickets",
    /* 10 AllMsDTk     */ "CommonIcon_Tickets",
    /* 11 GoDTk        */ "CommonIcon_Tickets",
    /* 12 ExpDTk       */ "CommonIcon_Tickets",
    /* 13 GmDTk        */ "CommonIcon_Tickets",
    /* 14 RsWkDgnCnt   */ "CommonIcon_104",
    /* 15 RsEquiDgnCnt */ "CommonIcon_105",
    /* 16 ChgNkNmCnt   */ "CommonIcon_Tickets",
    /* 17 -            */ "CommonIcon_Tickets",
    /* 18 -            */ "CommonIcon_Tickets",
    /* 19 GrowPay      */ "CommonIcon_Tickets",
    /* 20 PvPTk        */ "CommonIcon_Tickets",
    /* 21 RelyDgnTK    */ "CommonIcon_Tickets",
    /* 22 GudDgnTk     */ "CommonIcon_Tickets",
    /* 23 DwTk         */ "CommonIcon_102",
    /* 24 DiaDwTk      */ "CommonIcon_103",
    /* 25 GageTk       */ "Gachya_07",
    /* 26 ClrTk        */ "CommonIcon_Tickets",
});
// clang-format on

std::array<std::string, 100> TextDataShared::UserPointSpriteName{};

// Has gaps: a command without a listed effect holds a null pointer, so test an entry before making
// a string from it, as StateEffectPath does.
constinit const std::array<const char*, 143> TextDataShared::StateEffectName = byCommand<143>(kStateEffectNames);
// Null and empty differ here: a state left out of the list is null, while AniState::End holds an
// empty string. Code that builds a string from an entry must rule out null first.
constinit const std::array<const char*, 27> TextDataShared::Unit_AniName = byAniState<27>(kUnitClipNames);

constinit const char* const TextDataShared::HERO = "Hero";
constinit const char* const TextDataShared::MONSTER = "Monster";
constinit const char* const TextDataShared::BREAKER = "Breaker";
constinit const char* const TextDataShared::GROUND = "ground";
constinit const char* const TextDataShared::DROPITEM = "DropItem";
constinit const char* const TextDataShared::DefaultLayer = "Default";
constinit const char* const TextDataShared::GUILayer = "GUI";
constinit const char* const TextDataShared::FocusLayer = "Focus";
constinit const char* const TextDataShared::Damage_Eff = "Damage_Eff";
constinit const char* const TextDataShared::DropAni = "Drop";
constinit const char* const TextDataShared::WingObjName = "Wing";
constinit const char* const TextDataShared::MouseX = "Mouse X";
constinit const char* const TextDataShared::MouseY = "Mouse Y";
constinit const char* const TextDataShared::ZeroText = "0";
constinit const char* const TextDataShared::NullText = "null";
constinit const char* const TextDataShared::Minus = "-";
constinit const char* const TextDataShared::MAXStr = "MAX";
constinit const char* const TextDataShared::NewLine = "\n";
constinit const char* const TextDataShared::OverName = "..";
constinit const char* const TextDataShared::X_Num = "X{0}";
constinit const char* const TextDataShared::TeamSkillIconText = "Tsk_{0}_{1}";
constinit const char* const TextDataShared::AlchemyNotDataValue = "????";
// The number in each of these names is the ASCII code of the character it holds: 92 is the
// backslash, 60 and 62 are the angle brackets, and 110 is the letter n.
constinit const char* const TextDataShared::ASC_92 = "\\";
constinit const char* const TextDataShared::ASC_60 = "<";
constinit const char* const TextDataShared::ASC_62 = ">";
constinit const char* const TextDataShared::ASC_110 = "n";
constinit const char* const TextDataShared::TimeNumFormat = "D2";
constinit const char* const TextDataShared::TimeInfoText = "{0}:{1}:{2}";
// Takes five values, and the first two are joined without a space: 3, "d", "04", "05" and "06"
// give "3d  04:05:06".
constinit const char* const TextDataShared::TimeInfoTextDay = "{0}{1}  {2}:{3}:{4}";
// Three values stand before the tilde and two after it: 1, 2, 3, 4 and 5 give "1.2.3~4.5(GMT)".
constinit const char* const TextDataShared::PackageDayFormat = "{0}.{1}.{2}~{3}.{4}(GMT)";

constinit const char* const TextDataShared::FirstRunAppKey = "FirstRunAppKey";
constinit const char* const TextDataShared::LastInAppEvNo = "LastInAppEvNo";
constinit const char* const TextDataShared::FXSoundKey = "FXOn";
constinit const char* const TextDataShared::BGSoundkey = "BGOn";
constinit const char* const TextDataShared::SkillCameraKey = "SkillCameraKey";
constinit const char* const TextDataShared::BuyCashEventKey = "BCEvt";
constinit const char* const TextDataShared::GDPR_AgreeKey = "GDPR_AgreeKey";
// GDPR_LearnMoreURL() reads the settings under this key, so changing the text cuts it off from a
// value already saved.
constinit const char* const TextDataShared::GDPR_LearnMoreURLKey = "GDPR_LearnMoreURL";

constinit const char* const TextDataShared::MoreGameGotItName = "GOTIT_IMG_URL";
constinit const char* const TextDataShared::MoreGameShadowName = "ICONBACK_IMG_URL";
constinit const char* const TextDataShared::MoreGameBack = "BG_IMG_URL_ROW";
constinit const char* const TextDataShared::MoreGameX = "X_IMG_URL";
constinit const char* const TextDataShared::MoreGameStart = "START_IMG_URL";
constinit const char* const TextDataShared::MoreGameMore = "MORE_IMG_URL";
constinit const char* const TextDataShared::MoreGameEmpty = "empty";
// The three placeholders are year, month and day. The text ends in a space, so an ending such as
// PushAgreeOk can follow it directly.
constinit const char* const TextDataShared::PushAgreeBase = "{0}년 {1}월 {2}일\n[Embervale]푸시 알림 수신 동의 ";
constinit const char* const TextDataShared::PushAgreeOk = "처리되었습니다.";
constinit const char* const TextDataShared::PushAgreeNo = "거부되었습니다.";
constinit const char* const TextDataShared::CashWarning =
    "구매 후 7일이 경과되었거나 우편함에서 상품 수령,\n혹은 사용 시 청약철회가 불가능한 상품입니다.";

constinit const char* const TextDataShared::Lobby_Sprite = "Lobby_{0}";
// The same name that Lobby_Sprite gives for 13, so renumbering the lobby sprites affects this
// constant as well.
constinit const char* const TextDataShared::UnitBorderSprite = "Lobby_13";
constinit const char* const TextDataShared::UserThumbnailSprite = "Lobby_16_{0}";
constinit const char* const TextDataShared::PackageIconFormat = "PackageIcon_{0}";
constinit const char* const TextDataShared::ButtonText = "ButtonText_{0}";
constinit const char* const TextDataShared::ButtonText_JobTypeOn = "ButtonText_JobType{0}_on";
constinit const char* const TextDataShared::ButtonText_on = "ButtonText_on";
constinit const char* const TextDataShared::ButtonText_off = "ButtonText_off";
constinit const char* const TextDataShared::NetDungeon = "NetDungeon_{0}";
constinit const char* const TextDataShared::ImageText = "ImageText_{0}";
// Filled with a number, this gives names that also stand in the currency list: 12 gives
// "CommonIcon_12", the Gold entry.
constinit const char* const TextDataShared::CommonIcon = "CommonIcon_{0}";
constinit const char* const TextDataShared::CommonIcon_cursor01 = "CommonIcon_cursor01";
constinit const char* const TextDataShared::LobbyShop = "LobbyShop_{0}";
constinit const char* const TextDataShared::Storymode = "Storymode_{0}";
constinit const char* const TextDataShared::RankBattle = "RankBattle_{0}";
constinit const char* const TextDataShared::CommonBG = "CommonBG_{0}";
constinit const char* const TextDataShared::CommonButton = "CommonButton_{0}";
constinit const char* const TextDataShared::Star = "Star_{0}";
constinit const char* const TextDataShared::CommonButton_nOn = "CommonButton_nOn";
constinit const char* const TextDataShared::CommonButton_nOff = "CommonButton_nOff";
constinit const char* const TextDataShared::CommonButton_eOn = "CommonButton_eOn";
constinit const char* const TextDataShared::CommonButton_eOff = "CommonButton_eOff";
constinit const char* const TextDataShared::CommonButton_Disable = "CommonButton_Disable";
constinit const char* const TextDataShared::CommonButton_02_off = "CommonButton_02_off";
constinit const char* const TextDataShared::Hero_nametag = "Hero_nametag_{0}";
constinit const char* const TextDataShared::Hero_thumbnail = "Hero_thumbnail_{0}";
constinit const char* const TextDataShared::Hero_thumbnail_Enemy = "Hero_thumbnail_Enemy";
constinit const char* const TextDataShared::Hero_thumbnail_EnemyBack = "Hero_thumbnail_EnemyBack";
constinit const char* const TextDataShared::HeroBoard_on = "Hero_board_{0}_on";
constinit const char* const TextDataShared::HeroBoard_off = "Hero_board_{0}_off";
constinit const char* const TextDataShared::PlusNum = "PlusNum_{0}";
constinit const char* const TextDataShared::Item = "Item_{0}";
constinit const char* const TextDataShared::ItemBack = "Item_{0}_back";
constinit const char* const TextDataShared::Item_Piece = "Item_Piece_{0}";
constinit const char* const TextDataShared::TapIDX = "Tap_{0}";
constinit const char* const TextDataShared::TapSkill = "TapSkill{0}";
// The zero in front of the placeholder is fixed text, not padding: 3 gives "Lab_Bg_03", but 12
// gives "Lab_Bg_012".
constinit const char* const TextDataShared::TownImg = "Lab_Bg_0{0}";
constinit const char* const TextDataShared::DungeonMain = "DungeonMain_{0}";
constinit const char* const TextDataShared::DungeonMain_on = "DungeonMain_on";
constinit const char* const TextDataShared::DungeonMain_off = "DungeonMain_off";
constinit const char* const TextDataShared::Dungeon = "Dungeon_{0}";
constinit const char* const TextDataShared::CombieIcon = "PC_{0}";
constinit const char* const TextDataShared::OpenIcon = "OpenIcon_{0}";
constinit const char* const TextDataShared::EventText = "EventText_{0}";
constinit const char* const TextDataShared::EvtBanner = "EvtBanner_{0}";
constinit const char* const TextDataShared::JobTypeIcon = "JobType_{0}";
constinit const char* const TextDataShared::Hero_JobType = "Hero_JobType_{0}";
constinit const char* const TextDataShared::TribeIcon = "Tribe_{0}";
constinit const char* const TextDataShared::GuildBuffIcon = "GuildBuff_{0}";
constinit const char* const TextDataShared::AlchemyBorder = "Item_floatstone_{0}";
constinit const char* const TextDataShared::AlchemyOptionIcon = "Alchemy_option_{0}";
constinit const char* const TextDataShared::AlchemySocket = "Socket_{0}";
constinit const char* const TextDataShared::WinTextImg = "WinTextImg";
constinit const char* const TextDataShared::LoseTextImg = "LoseTextImg";

constinit const char* const TextDataShared::ReadyEffectPathForm = "Effect/Ready/{0}";
constinit const char* const TextDataShared::ReadyLowEffectPathForm = "Effect/Ready_Low/{0}";
constinit const char* const TextDataShared::UIEffectPathForm = "Effect/UI/{0}";
constinit const char* const TextDataShared::XMasDecoPathForm = "Effect/XMas/{0}";
constinit const char* const TextDataShared::NorHitEffectForm = "Effect/Damage/{0}_N";
constinit const char* const TextDataShared::CriHitEffectForm = "Effect/Damage/{0}_C";
constinit const char* const TextDataShared::HitEffectForm = "Effect/Damage/{0}";
// HitEffectPath depends on this list twice: the first entry stands in for an empty name, and only
// names listed here get the separate normal and critical variants.
constinit const std::array<const char*, 3> TextDataShared::DamageHitEffectName = {"Hit", "Bow", "Magic"};
constinit const char* const TextDataShared::BurnExplosionPath = "Effect/Damage/BurnExplosion";
constinit const char* const TextDataShared::StateEffectPathForm = "Effect/Status/{0}";
constinit const char* const TextDataShared::EtcEffectPathForm = "Effect/Etc/{0}";
constinit const char* const TextDataShared::SkillAreaPath = "Effect/UnitSkill/RealRaidSkill/SkillArea";
constinit const char* const TextDataShared::SkillAreaCircle = "SkillAreaCircle";
constinit const char* const TextDataShared::SkillAreaRect = "SkillAreaRect";
constinit const char* const TextDataShared::BoxTexName = "Effect/UI/Ani/Box/Tex/Tresure_Box_0";
constinit const char* const TextDataShared::UnitLHandBoneName = "Bip001 L Hand";
constinit const char* const TextDataShared::UnitRHandBoneName = "Bip001 R Hand";
constinit const char* const TextDataShared::UnitSwordBoneName = "Effect_Sword";
constinit const char* const TextDataShared::UnitHeadEBoneName = "Head_E";
constinit const char* const TextDataShared::ShaderBase = "MatCap Textured Add";
constinit const char* const TextDataShared::ShaderUndying = "Undying";
constinit const char* const TextDataShared::ShaderSkill = "Basic Outline";
constinit const char* const TextDataShared::Shader_Emission_UV_ani_alpha = "_Emission_UV_ani_alpha";
constinit const char* const TextDataShared::UnitMainText = "_MainTex";
constinit const char* const TextDataShared::UnitTexChangeName = "_MatCap";
constinit const char* const TextDataShared::UnitTexRageName = "Shaders/Shader_Rage";
constinit const char* const TextDataShared::UnitTexBaseName = "Shaders/Shader_Map";
constinit const char* const TextDataShared::UnitTexMonsterName = "Shaders/Shader_Map_ENEMY";
constinit const char* const TextDataShared::UnitTexZhonyaName = "Shaders/Shader_GoldMetal";
constinit const char* const TextDataShared::UnitMatRockName = "Shaders/RockMaterial";
constinit const char* const TextDataShared::UnitTexMonSelName = "Shaders/Shader_Map_ENEMY_02";
constinit const char* const TextDataShared::AsuraTexName = "Shaders/Boss_Asura";
constinit const char* const TextDataShared::UnitDecoMatName = "Shaders/ch_decal_00";
constinit const char* const TextDataShared::UnitSelectMatName = "Shaders/ch_decal_select";
constinit const char* const TextDataShared::UnitNameAsset = "unitname_{0}";
constinit const char* const TextDataShared::BossIconAsset = "bossunit";

// Korean consonants and vowels, the whole compatibility-jamo block, and the punctuation that the
// server refuses in names.
constinit const char* const TextDataShared::specialStr = "[ㄱ-ㅎ\\u3130-\\u318F~!@#$%^&*()=+|\\\\/:;?<>'\"]";
// Entries must be lower case, because check_EU lowers the code it is given but compares these as
// they stand.
constinit const std::array<const char*, 31> TextDataShared::EU_Country = {
    "gr", "nl", "dk", "de", "lv", "ro", "lu", "lt", "mt", "be", "bg", "se", "es", "sk", "si", "ie",
    "ee", "gb", "at", "it", "cz", "hr", "cy", "pt", "pl", "fr", "fi", "hu", "is", "li", "no",
};
// The position is the index that getMissionReplaceIDX returns and getMissionText switches on, so
// reordering the list means renumbering those cases. "%KdmIdx" and "%Idx" do not clash: the longer
// one has no "%" directly before its "Idx", so a search for "%Idx" does not hit it.
constinit const std::array<const char*, 7> TextDataShared::MissionReplaceText = {
    "%d", "%PmtRareNm", "%EquiGrdNm", "%KdmIdx", "%Idx", "%RkCls", "%f",
};

// Keeps the unfilled pattern chosen by the last TextureAssetPath call that knew its type, not a
// finished path. TextData::reset empties it.
std::string TextDataShared::TextureAssetStr;

// ---- Colour markup ----

std::string TextDataShared::ColorText(std::string_view color, std::string_view text) {
    // The colour comes first and the text second: Red("7") gives "<color=#ff0000ff>7</color>". The
    // text goes in as it is, so markup inside it stays active.
    return StringFormat(ColorForm, color, text);
}
std::string TextDataShared::Yellow(std::string_view text) { return ColorText(YellowColor, text); }
std::string TextDataShared::Red(std::string_view text) { return ColorText(RedColor, text); }
std::string TextDataShared::Green(std::string_view text) { return ColorText(GreenColor, text); }
std::string TextDataShared::UI_Green(std::string_view text) { return ColorText(UI_GreenColor, text); }
std::string TextDataShared::UI_Yellow(std::string_view text) { return ColorText(UI_YellowColor, text); }
std::string TextDataShared::UI_Gray(std::string_view text) { return ColorText(UI_GrayColor, text); }
std::string TextDataShared::UI_Red(std::string_view text) { return ColorText(UI_RedColor, text); }
std::string TextDataShared::UI_Red2(std::string_view text) { return ColorText(UI_Red2Color, text); }
std::string TextDataShared::UI_Orange(std::string_view text) { return ColorText(UI_OrangeColor, text); }

// Colours the same three dungeon types for which TextData::get_ReqDungeonTypeText has a word;
// other types return the text without markup. A new request type needs a case in both.
std::string TextDataShared::get_RequestTypeColorText(std::string_view text, DungeonType type) {
    switch (type) {
        case DungeonType::Normal: return Yellow(text);
        case DungeonType::Elite: return ColorText(UI_EliteColor, text);
        case DungeonType::TribeDungeon: return ColorText(UI_TribeColor, text);
        default: return std::string(text);
    }
}

// ---- Currency icons ----

void TextDataShared::rebuildUserPointSpriteName() {
    // Emptying all 100 slots first keeps nothing from an earlier state. The names are blank until
    // this function has run, which InitTextData takes care of, and numbers that no step below
    // fills remain empty strings.
    UserPointSpriteName.fill(std::string());
    for (std::size_t i = 0; i < OriUserPointSpriteName.size(); ++i) UserPointSpriteName[i] = OriUserPointSpriteName[i];
    // These currencies have numbers of their own and are set after the copy, so they would win
    // over a copied name. Indexing is unchecked, so a currency added here must have a number below
    // 100.
    UserPointSpriteName[static_cast<std::size_t>(MoneyType::VIP_Point)] = "CommonIcon_137";
    UserPointSpriteName[static_cast<std::size_t>(MoneyType::AnySoStn)] = "CommonIcon_139";
    UserPointSpriteName[static_cast<std::size_t>(MoneyType::HnrCo)] = "CommonIcon_143";
    UserPointSpriteName[static_cast<std::size_t>(MoneyType::Alchemy)] = "CommonIcon_147";
    UserPointSpriteName[static_cast<std::size_t>(MoneyType::AlchemyPowder)] = "CommonIcon_AlchemyPowder";
}

// ---- Settings ----

std::string TextDataShared::GDPR_LearnMoreURL() {
    return platform::Settings::instance().GetString(GDPR_LearnMoreURLKey);
}

// ---- Asset paths ----

std::string TextDataShared::ReadyEffectPath(bool lowMode, std::string_view name) {
    // With lowMode set, "Fire" gives "Effect/Ready_Low/Fire", otherwise "Effect/Ready/Fire". An
    // effect used in both modes therefore needs an asset in each folder.
    return StringFormat(lowMode ? ReadyLowEffectPathForm : ReadyEffectPathForm, name);
}

std::string TextDataShared::UIEffectPath(std::string_view name) { return StringFormat(UIEffectPathForm, name); }

std::string TextDataShared::XMasDecoPath(int number) { return StringFormat(XMasDecoPathForm, number); }

std::string TextDataShared::HitEffectPath(bool isCritical, std::string_view name) {
    // An empty name becomes "Hit" before the search, so it is treated as a standard effect: a
    // critical hit without a name gives "Effect/Damage/Hit_C".
    if (name.empty()) name = DamageHitEffectName[0];
    for (const char* standard : DamageHitEffectName) {
        // Compares contents, since name is a string_view. "Bow" gives "Effect/Damage/Bow_N" for a
        // normal hit and "Effect/Damage/Bow_C" for a critical one.
        if (name == standard) return StringFormat(isCritical ? CriHitEffectForm : NorHitEffectForm, name);
    }
    // Other names have a single effect for both kinds of hit, so isCritical plays no part: "Slash"
    // gives "Effect/Damage/Slash".
    return StringFormat(HitEffectForm, name);
}

std::string TextDataShared::StateEffectPath(std::string_view name) {
    return StringFormat(StateEffectPathForm, name);
}

// Goes from command number to name to path: Stun gives "Effect/Status/4_Stun". An empty result
// means that the command has no effect to show, which callers must handle before using the path.
std::optional<std::string> TextDataShared::StateEffectPath(SkillCommandType type) {
    const int index = static_cast<int>(type);
    // The number is checked while still signed, so a negative value is refused instead of becoming
    // a huge index.
    if (index < 0 || index >= static_cast<int>(StateEffectName.size())) return std::nullopt;
    const char* name = StateEffectName[static_cast<std::size_t>(index)];
    // Gaps in the table are null, and building a string_view from a null pointer is undefined, so
    // this test must stay ahead of the call below.
    if (name == nullptr) return std::nullopt;
    return StateEffectPath(std::string_view(name));
}

std::string TextDataShared::EtcEffectPath(std::string_view name) { return StringFormat(EtcEffectPathForm, name); }

// isEquip matters for PmtMtr alone, where it chooses between "unitmat" and "unitnonemat"; the
// other types ignore it. A type without a collection gives no value rather than an empty name.
std::optional<std::string> TextDataShared::TexCollectionAssetName(MoneyType type, bool isEquip) {
    switch (type) {
        case MoneyType::PmtMtr: return std::string(isEquip ? "unitmat" : "unitnonemat");
        case MoneyType::UpMtr: return std::string("equipmat");
        case MoneyType::EtcIt: return std::string("etcitem");
        case MoneyType::Equip: return std::string("equip");
        case MoneyType::Unit_1: return std::string("unit_1");
        case MoneyType::Unit_2: return std::string("unit_2");
        default: return std::nullopt;
    }
}

// Chooses a pattern by type, stores it in TextureAssetStr and fills in the id: LevelPackageTex
// with id 4 gives "event/levelpackage_4". Each successful call overwrites the stored pattern, so
// use the returned string and not the member as the path.
std::string TextDataShared::TextureAssetPath(MoneyType type, int id) {
    switch (type) {
        case MoneyType::SkTex: TextureAssetStr = "skill/sk_{0}"; break;
        case MoneyType::WorldMapTex: TextureAssetStr = "worldmapback/wmb_{0}"; break;
        case MoneyType::CartoonTex: TextureAssetStr = "cartoonstory/cartoonstory_{0}"; break;
        case MoneyType::LevelPackageTex: TextureAssetStr = "event/levelpackage_{0}"; break;
        // This pattern has no placeholder, so the id has no influence on the path.
        case MoneyType::Birthday1st: TextureAssetStr = "event/birthday1st"; break;
        default:
            // Filling whatever pattern an earlier call left would load an unrelated texture.
            platform::Log::Warning("TextureAssetPath: no texture for type " + std::to_string(static_cast<int>(type)));
            // The empty string tells the caller that there is nothing to load. TextureAssetStr
            // still holds the pattern of an earlier call at this point.
            return std::string();
    }
    return StringFormat(TextureAssetStr, id);
}

// The extra language argument selects this overload, and the type is not used. zh_cn with id 3
// gives "loading/zh_cn/l_3". Unlike the overload above, it leaves TextureAssetStr untouched.
std::string TextDataShared::TextureAssetPath(MoneyType /*type*/, SupportLanguage language, int id) {
    std::string path = StringFormat("loading/{0}/l_{1}", SupportLanguageName(language), id);
    // Needed for SupportLanguage::Max, whose name is "Max" while its folder is written "max"; the
    // names of the real languages are already lower case.
    for (char& c : path) c = AsciiLower(c);
    return path;
}

// ---- Checks ----

bool TextDataShared::check_EU(std::string_view countryCode) {
    if (TextData::debug) platform::Log::Info("Check_EU:" + std::string(countryCode));
    // An unknown country counts as inside the list, so a caller without a country code takes the
    // EU path.
    if (countryCode.empty()) return true;
    std::string code(countryCode);
    for (char& c : code) c = AsciiLower(c);
    for (const char* eu : EU_Country) {
        // A code matches when it contains a listed one, so it need not be exactly two letters
        // long. "DE" is lowered to "de" and matches, while "KR" matches nothing.
        if (code.find(eu) != std::string::npos) return true;
    }
    return false;
}

bool TextDataShared::CheckingSpecialText(std::string_view text) {
    static const std::wregex special(ToWide(specialStr), std::regex_constants::ECMAScript);
    const std::wstring wide = ToWide(text);
    // One refused character anywhere is enough. A lone consonant such as ㄱ is found, while the
    // complete syllable 가 lies outside the ranges and passes.
    return std::regex_search(wide, special);
}

// Checks the length before the characters, so a name that fails both is told about its length. A
// refusal opens an alert as a side effect; an accepted name shows nothing. Call it when the player
// confirms a name, not as a silent test.
bool TextDataShared::checkUserNickStr(std::string_view nickName) {
    const int length = Utf16Length(nickName);
    std::string message;
    // Lengths of 2 to 9 UTF-16 units are accepted. Nine Korean syllables fit, and a single emoji
    // already counts as 2, but five such emoji make 10 and are refused.
    if (length < 2) {
        // Pattern 21 puts an empty line between the reason and the second text; the branch for
        // names that are too long shares that second text, number 11.
        message = StringFormat(StatInfoText[21], TextData::TitleText.get(10), TextData::TitleText.get(11));
    } else if (length >= 10) {
        message = StringFormat(StatInfoText[21], TextData::TitleText.get(9), TextData::TitleText.get(11));
    } else if (CheckingSpecialText(nickName)) {
        message = TextData::TitleText.get(7);
    } else {
        return true;
    }
    // The refusal stands on the check alone: a text file that lacks the alert's text still refuses,
    // with a plain message in place of a blank alert.
    if (message.find_first_not_of(" \t\r\n") == std::string::npos) {
        // The test looks for a visible character instead of an empty string, because pattern 21
        // with both texts missing still yields two line breaks, which would show as a blank alert.
        platform::Log::Warning("checkUserNickStr: the refusal's alert text is missing; the plain message is shown");
        message = kNickNameRefusedText;
    }
    PopUpManager::instance().addAlertPopDialog(message);
    return false;
}

// ---- Mission texts ----

int TextDataShared::getMissionReplaceIDX(std::string_view missionText) {
    // The order of the table decides, not the order in the text: a text holding both "%Idx" and
    // "%d" returns 0 for "%d". Only one index is returned, so a single pass through getMissionText
    // does not fill placeholders of different kinds.
    for (std::size_t i = 0; i < MissionReplaceText.size(); ++i) {
        if (missionText.find(MissionReplaceText[i]) != std::string_view::npos) return static_cast<int>(i);
    }
    // getMissionText has no case for -1 and returns the text unchanged, so this result can be
    // passed on without a test.
    return -1;
}

// Expects the index that getMissionReplaceIDX found for the same text. What number means depends
// on it: a value to print, an index into a text table, a rank class, or two values packed
// together. The caller's string is left alone and a filled copy returned.
std::string TextDataShared::getMissionText(std::string_view missionText, int replaceIdx, int number) {
    std::string text(missionText);
    switch (replaceIdx) {
        case 0:
        case 6: ReplaceAll(text, MissionReplaceText[replaceIdx], std::to_string(number)); break;
        // The number is an index into the name table here. A name that the loaded language lacks
        // comes back empty, so the placeholder disappears from the sentence.
        case 1: ReplaceAll(text, MissionReplaceText[1], TextData::UnitUpgradeName.get(number)); break;
        case 2: ReplaceAll(text, MissionReplaceText[2], TextData::EquipGradeName.get(number)); break;
        case 3:
            // Two six-bit values are packed into one number. 197 is 3 x 64 + 5, so "%KdmIdx"
            // becomes 3 (197 >> 6) and "%Idx" becomes 5 (197 & 63). Each part can hold 0 to 63.
            ReplaceAll(text, MissionReplaceText[3], std::to_string((number >> 6) & 63));
            ReplaceAll(text, MissionReplaceText[4], std::to_string(number & 63));
            break;
        case 5:
            ReplaceAll(text, MissionReplaceText[5], RankBattleManager::instance().getRankClassUIStr(number));
            break;
        default: break;  // 4 ("%Idx") is filled together with 3
    }
    return text;
}

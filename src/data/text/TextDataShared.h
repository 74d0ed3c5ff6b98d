#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/SkillCommandType.h"
#include "data/text/CsFormat.h"
#include "data/text/SupportLanguage.h"

// The client's shared literals: format strings, colour markup, saved-settings keys and the naming
// patterns of sprites, effects, models and asset bundles, with the small operations that build
// strings from them. `TextData` derives from this, so game code reads them as `TextData::...`.
//
// The exact texts matter: settings keys must read back what earlier runs saved and the patterns
// must match the names of the shipped assets. A null entry in a name table (nullptr) means the
// entry has no name, which is not the same as an empty name.
class TextDataShared {
public:
    // ---- Format strings, read by index everywhere ----
    static const std::array<const char*, 57> StatInfoText;

    // ---- Colour markup ----
    // The placeholder keys of skill descriptions and mail texts, in the order their values are given.
    static constexpr std::array<std::string_view, 7> UnitSkillInfoKey = {"%d", "%v1", "%v2", "%v3", "%s", "%tv1", "%c"};

    static const char* const ColorForm;  // "<color=#{0}>{1}</color>"
    static const char* const YellowColor;
    static const char* const RedColor;
    static const char* const GreenColor;
    static const char* const UI_GreenColor;
    static const char* const UI_YellowColor;
    static const char* const UI_GrayColor;
    static const char* const UI_RedColor;
    static const char* const UI_Red2Color;
    static const char* const UI_OrangeColor;
    static const char* const UI_EliteColor;
    static const char* const UI_TribeColor;

    static std::string ColorText(std::string_view color, std::string_view text);
    static std::string Yellow(std::string_view text);
    static std::string Red(std::string_view text);
    static std::string Green(std::string_view text);
    static std::string UI_Green(std::string_view text);
    static std::string UI_Yellow(std::string_view text);
    static std::string UI_Gray(std::string_view text);
    static std::string UI_Red(std::string_view text);
    static std::string UI_Red2(std::string_view text);
    static std::string UI_Orange(std::string_view text);
    // A help-request label in the colour of its stage type; other types are left uncoloured.
    static std::string get_RequestTypeColorText(std::string_view text, DungeonType type);

    // ---- Currency icon sprites, indexed by MoneyType value ----
    static const std::array<const char*, 27> OriUserPointSpriteName;
    // Empty until rebuilt; `TextData::InitTextData` rebuilds it.
    static std::array<std::string, 100> UserPointSpriteName;
    static void rebuildUserPointSpriteName();

    // ---- Status effect names (by SkillCommandType value) and unit clip names (by AniState) ----
    static const std::array<const char*, 143> StateEffectName;
    static const std::array<const char*, 27> Unit_AniName;

    // ---- Tags, layers, events, input axes, small display texts ----
    static const char* const HERO;
    static const char* const MONSTER;
    static const char* const BREAKER;
    static const char* const GROUND;
    static const char* const DROPITEM;
    static const char* const DefaultLayer;
    static const char* const GUILayer;
    static const char* const FocusLayer;
    static const char* const Damage_Eff;
    static const char* const DropAni;
    static const char* const WingObjName;
    static const char* const MouseX;
    static const char* const MouseY;
    static const char* const ZeroText;
    static const char* const NullText;
    static const char* const Minus;
    static const char* const MAXStr;
    static const char* const NewLine;
    static const char* const OverName;
    static const char* const X_Num;
    static const char* const TeamSkillIconText;
    static const char* const AlchemyNotDataValue;
    static const char* const ASC_92;
    static const char* const ASC_60;
    static const char* const ASC_62;
    static const char* const ASC_110;
    static const char* const TimeNumFormat;
    static const char* const TimeInfoText;
    static const char* const TimeInfoTextDay;
    static const char* const PackageDayFormat;

    // ---- Saved-settings keys ----
    static const char* const FirstRunAppKey;
    static const char* const LastInAppEvNo;
    static const char* const FXSoundKey;
    static const char* const BGSoundkey;
    static const char* const SkillCameraKey;
    static const char* const BuyCashEventKey;
    static const char* const GDPR_AgreeKey;
    // The consent information page opened by "learn more"; a setting (key below), empty when unset.
    static const char* const GDPR_LearnMoreURLKey;
    static std::string GDPR_LearnMoreURL();

    // ---- Cross-promotion image keys, consent and refund notices ----
    static const char* const MoreGameGotItName;
    static const char* const MoreGameShadowName;
    static const char* const MoreGameBack;
    static const char* const MoreGameX;
    static const char* const MoreGameStart;
    static const char* const MoreGameMore;
    static const char* const MoreGameEmpty;
    static const char* const PushAgreeBase;
    static const char* const PushAgreeOk;
    static const char* const PushAgreeNo;
    static const char* const CashWarning;

    // ---- Sprite name patterns ----
    static const char* const Lobby_Sprite;
    static const char* const UnitBorderSprite;
    static const char* const UserThumbnailSprite;
    static const char* const PackageIconFormat;
    static const char* const ButtonText;
    static const char* const ButtonText_JobTypeOn;
    static const char* const ButtonText_on;
    static const char* const ButtonText_off;
    static const char* const NetDungeon;
    static const char* const ImageText;
    static const char* const CommonIcon;
    static const char* const CommonIcon_cursor01;
    static const char* const LobbyShop;
    static const char* const Storymode;
    static const char* const RankBattle;
    static const char* const CommonBG;
    static const char* const CommonButton;
    static const char* const Star;
    static const char* const CommonButton_nOn;
    static const char* const CommonButton_nOff;
    static const char* const CommonButton_eOn;
    static const char* const CommonButton_eOff;
    static const char* const CommonButton_Disable;
    static const char* const CommonButton_02_off;
    static const char* const Hero_nametag;
    static const char* const Hero_thumbnail;
    static const char* const Hero_thumbnail_Enemy;
    static const char* const Hero_thumbnail_EnemyBack;
    static const char* const HeroBoard_on;
    static const char* const HeroBoard_off;
    static const char* const PlusNum;
    static const char* const Item;
    static const char* const ItemBack;
    static const char* const Item_Piece;
    static const char* const TapIDX;
    static const char* const TapSkill;
    static const char* const TownImg;
    static const char* const DungeonMain;
    static const char* const DungeonMain_on;
    static const char* const DungeonMain_off;
    static const char* const Dungeon;
    static const char* const CombieIcon;
    static const char* const OpenIcon;
    static const char* const EventText;
    static const char* const EvtBanner;
    static const char* const JobTypeIcon;
    static const char* const Hero_JobType;
    static const char* const TribeIcon;
    static const char* const GuildBuffIcon;
    static const char* const AlchemyBorder;
    static const char* const AlchemyOptionIcon;
    static const char* const AlchemySocket;
    static const char* const WinTextImg;
    static const char* const LoseTextImg;

    // ---- Effect, model and material names ----
    static const char* const ReadyEffectPathForm;
    static const char* const ReadyLowEffectPathForm;
    static const char* const UIEffectPathForm;
    static const char* const XMasDecoPathForm;
    static const char* const NorHitEffectForm;
    static const char* const CriHitEffectForm;
    static const char* const HitEffectForm;
    static const std::array<const char*, 3> DamageHitEffectName;
    static const char* const BurnExplosionPath;
    static const char* const StateEffectPathForm;
    static const char* const EtcEffectPathForm;
    static const char* const SkillAreaPath;
    static const char* const SkillAreaCircle;
    static const char* const SkillAreaRect;
    static const char* const BoxTexName;
    static const char* const UnitLHandBoneName;
    static const char* const UnitRHandBoneName;
    static const char* const UnitSwordBoneName;
    static const char* const UnitHeadEBoneName;
    static const char* const ShaderBase;
    static const char* const ShaderUndying;
    static const char* const ShaderSkill;
    static const char* const Shader_Emission_UV_ani_alpha;
    static const char* const UnitMainText;
    static const char* const UnitTexChangeName;
    static const char* const UnitTexRageName;
    static const char* const UnitTexBaseName;
    static const char* const UnitTexMonsterName;
    static const char* const UnitTexZhonyaName;
    static const char* const UnitMatRockName;
    static const char* const UnitTexMonSelName;
    static const char* const AsuraTexName;
    static const char* const UnitDecoMatName;
    static const char* const UnitSelectMatName;
    static const char* const UnitNameAsset;
    static const char* const BossIconAsset;

    // ---- Input checks and mission placeholders ----
    // A regular expression matching any one forbidden nickname character.
    static const char* const specialStr;
    static const std::array<const char*, 31> EU_Country;
    static const std::array<const char*, 7> MissionReplaceText;

    // ---- Formatting ----
    template <class... Args>
    static std::string FormatText(std::string_view format, const Args&... args) {
        return StringFormat(format, args...);
    }
    template <class Arg>
    static std::string getSpriteName(std::string_view pattern, const Arg& arg) {
        return StringFormat(pattern, arg);
    }

    // ---- Asset paths ----
    static std::string ReadyEffectPath(bool lowMode, std::string_view name);
    static std::string UIEffectPath(std::string_view name);
    static std::string XMasDecoPath(int number);
    // An empty name counts as "Hit".
    static std::string HitEffectPath(bool isCritical, std::string_view name);
    static std::string StateEffectPath(std::string_view name);
    // None for a type without a status effect name.
    static std::optional<std::string> StateEffectPath(SkillCommandType type);
    static std::string EtcEffectPath(std::string_view name);
    // The bundle holding the item kind's texture collection; none for other kinds.
    static std::optional<std::string> TexCollectionAssetName(MoneyType type, bool isEquip);
    // Skill, world map, comic and package textures. A kind outside that list has no texture path:
    // the answer is empty and `TextureAssetStr` keeps the pattern of the last known kind.
    static std::string TextureAssetPath(MoneyType type, int id);
    // The loading image of a language; the kind is not used.
    static std::string TextureAssetPath(MoneyType type, SupportLanguage language, int id);
    static std::string TextureAssetStr;

    // ---- Checks ----
    // Whether the EU data consent applies to a country code; an empty code counts as EU.
    static bool check_EU(std::string_view countryCode);
    // Whether the text holds any character matched by `specialStr`.
    static bool CheckingSpecialText(std::string_view text);
    // The nickname rule: 2 to 9 UTF-16 units and no forbidden character. A refused nickname shows
    // its reason in an alert popup, or kNickNameRefusedText where the text file gives it none.
    static bool checkUserNickStr(std::string_view nickName);
    static constexpr const char* kNickNameRefusedText = "This nickname cannot be used.";

    // ---- Mission texts ----
    // Position in `MissionReplaceText` of the first placeholder the text contains, or -1.
    static int getMissionReplaceIDX(std::string_view missionText);
    // The text with the placeholder at that position filled from the number.
    static std::string getMissionText(std::string_view missionText, int replaceIdx, int number);
};

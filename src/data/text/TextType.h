#pragma once
// The categories of the localised texts. A text id is category x 1024 + index, below 65536, so the
// category is id >> 10 and the index id & 1023. Each category's table in `TextData` has the
// member's name.
#include <cstdint>
#include <string_view>

enum class TextType : int32_t {
    TimeText = 0,
    PopUpText = 1,
    GlovalText = 2,
    UnitUIText = 3,
    JobTypeText = 4,
    EquipTypeText = 5,
    UnitUpgradeName = 6,
    EquipGradeName = 7,
    StatTypeText = 8,
    StageUIText = 9,
    RankBattleUIText = 10,
    InGameText = 11,
    UserPointText = 12,
    TitleText = 13,
    InventoryText = 14,
    UserInfoText = 15,
    ElbaText = 16,
    PostUIText = 17,
    ForgeUIText = 18,
    GachaUIText = 19,
    GachaUIReplaceKeyword = 20,
    ChargeUIText = 21,
    ShopUIText = 22,
    KeepOutText = 23,
    TownText = 24,
    ChattingUIText = 25,
    NotificationText = 26,
    CashShopText = 27,
    ShopTypeText = 28,
    EventUIText = 29,
    UserPointInfoText = 30,
    FreeCompanyText = 31,
    ServerStatusText = 32,
    GuildUIText = 33,
    BroUIText = 34,
    TipText = 35,
    PolishingUIText = 36,
    UIInfoText = 37,
    UnitIInfoText = 38,
    RaidText = 39,
    ChattingText = 40,
    LanguageText = 41,
    ClickLobbyText = 42,
    ClickStoryText = 43,
    ClickDungeonText = 44,
    ClickGachaText = 45,
    SkinText = 46,
    GuildBuffText = 47,
    LoadingText = 48,
    SocialText = 49,
    TribeTypeText = 50,
    WorldBossText = 51,
    GuildLvText = 52,
    NewGachaUIText = 53,
    NewStageUIText = 54,
    AlchemyUIText = 55,
    CounterAttackUIText = 56,
    ReImageText = 57,
    NewTipText = 58,
    TranscendenceUIText = 59,
    ChallengeTowerUIText = 60,
    TeamSkillText = 61,
    RequestText = 62,
    RebirthText = 63,
};

constexpr int TextTypeCount = 64;
constexpr int TextIndexCount = 1024;

// The member's name ("EquipTypeText"); empty for a value without a member.
std::string_view TextTypeName(TextType type);

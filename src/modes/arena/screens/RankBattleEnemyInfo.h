#pragma once
// Another player's arena card (130, "UI_RH/RankingUI/RankBattleEnemyInfo"): level, nickname, guild,
// rank, team power, portrait and up to five heroes of the stored team, with the team's alchemy
// viewer. It shows RankBattleManager's `UIRankUIUserData`, read once when it is first shown; the
// ranking board's row fills that record before opening it.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "modes/arena/screens/PlayerCardTexts.h"
#include "ui/UIBase.h"

class RankUserData;
class UnitData;
class Unit_IconObj;
class User_IconObj;
namespace eng {
class Object;
}
namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk

class RankBattleEnemyInfo : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattleEnemyInfo;
    static constexpr const char* kLayout = "UI_RH/RankingUI/RankBattleEnemyInfo";
    static constexpr int kMaxHeroes = 5;
    static constexpr float kHeroGap = 115.f;

    void BringIn() override;
    void set_UserData(const RankUserData& record);
    void set_LoadImg();
    void make_UnitIcon(const UnitData& hero, float x);
    void Release();
    void CloseBtnUI();
    void OnClick_AlchemyInfo();

    const std::vector<eng::Ref<Unit_IconObj>>& heroIcons() const { return m_UnitIconList; }

    const RankUserData* m_pRankUserData = nullptr;
    eng::Ref<User_IconObj> m_pUserInfoIcon;
    std::vector<eng::Ref<Unit_IconObj>> m_UnitIconList;
    eng::Vector3 listPos{0.f, 0.f, -10.f};
    eng::Ref<eng::Object> m_UnitIconTrans, m_FirstTeamTr;
    PlayerCardTexts card;
    eng::Ref<tk::TouchItem> m_CloseBtn, BtnAlchemyInfo;
};

void RegisterRankBattleEnemyInfoLayout();

#pragma once
// The league's match screen (111, "UI_RH/CounterAttackUI/ColosseumOfBloodGameEnter"): the player
// and the rival face each other (name, portrait, game server, league mark and name, score, party
// of fifteen slots, active combinations, power) while a 3-2-1 countdown runs; then the fight
// starts through ColosseumOfBloodManager::UserBattleRun. Nothing skips or cancels it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "ui/UIBase.h"

class RankUserData;
class Unit_IconObj;
class User_IconObj;
namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
}  // namespace tk

class ColosseumOfBloodGameEnter : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ColosseumOfBloodGameEnter;
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/ColosseumOfBloodGameEnter";
    static constexpr int kSlots = 15;
    static constexpr size_t kCombieIcons = 4;
    static constexpr int kCountdownObjects = 3;

    void BringIn() override;
    void Update() override;
    void backPopUp() override;
    bool Check_BackKeyEvent() override { return false; }

    void SetUserInfo();
    void SetLeagues();
    void SetRivalParty();
    void SetMyParty();
    void SetMyCombieAndPower();
    void BattleStart();
    void Release();

    const std::vector<int32_t>& partyUnitTableList() const { return m_PartyUnitTableList; }
    bool battleStartPending() const { return m_startPending; }

    std::shared_ptr<RankUserData> enemyData;
    std::vector<int32_t> m_PartyUnitTableList;
    std::vector<eng::Ref<Unit_IconObj>> m_aPartyList, m_aRivalPartyList;
    float battleStartTime = 3.f;
    int beforeBattleStarrTime = 0;

    std::array<eng::Ref<eng::Object>, kSlots> m_aPartyTr, m_aRivalPartyTr;
    std::array<eng::Ref<tk::Sprite>, kCombieIcons> m_aMyCombieIcon, m_aRivalCombieIcon;
    std::array<eng::Ref<eng::Object>, kCountdownObjects> StartTimeList;
    eng::Ref<tk::TextMesh> TxtMyName, TxtMyServer, TxtMyPower, TxtMyLeague, TxtMyScore, TxtRivalName, TxtRivalServer,
        TxtRivalPower, TxtRivalLeague, TxtRivalScore;
    eng::Ref<eng::Object> MyLeagueMarkTr, RivalLeagueMarkTr, MyIconTr, RivalIconTr;
    eng::Ref<User_IconObj> m_MyIcon, m_RivalIcon;

private:
    static void ShowCombieIcons(std::array<eng::Ref<tk::Sprite>, kCombieIcons>& icons);
    bool m_startPending = false;
    std::vector<eng::Ref<eng::Object>> m_marks;
};

void RegisterColosseumOfBloodGameEnterLayout();

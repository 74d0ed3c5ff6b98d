#pragma once
// A top league player's details (116, "UI_RH/CounterAttackUI/ChallengerEnemyInfo"): level,
// nickname, guild, rank, party power, portrait and up to seven heroes of the record the challenger
// row's party reply filled (ColosseumOfBloodManager's `RankUiUserData`), read once when first
// shown, with the party's alchemy viewer `ChallengerAlchemyInfo`.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "modes/arena/screens/PlayerCardTexts.h"
#include "screens/items/PartyAlchemyPanel.h"
#include "ui/UIBase.h"

class ChallengerData;
class Unit_IconObj;
class User_IconObj;
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class ChallengerEnemyInfo : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ChallengerEnemyInfo;
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/ChallengerEnemyInfo";
    static constexpr int kMaxHeroes = 7;
    static constexpr float kHeroGap = 115.f;
    static constexpr float kHeroFirstX = 41.f;
    static constexpr float kHeroMargin = 14.f;

    void BringIn() override;
    void SetData(const ChallengerData& record);
    void OnClickClose();
    void OnClickAlchemy();

    std::shared_ptr<ChallengerData> challengerUserData;
    eng::Ref<User_IconObj> m_pUserInfoIcon;
    std::vector<eng::Ref<Unit_IconObj>> m_UnitIconList;
    eng::Vector3 listPos{0.f, 0.f, -10.f};
    eng::Ref<eng::Object> m_UserIconTr, m_UnitIconTr;
    eng::Ref<tk::ScrollArea> m_UnitScroll;
    PlayerCardTexts card;
    eng::Ref<tk::TouchItem> m_CloseBtn, BtnAlchemyInfo;
};

// Seven hero buttons and the all-heroes one, the chosen one under a cursor; the league's rows.
class ChallengerAlchemyInfo : public PartyAlchemyPanel {
public:
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/ChallengerAlchemyInfo";
    static constexpr int kHeroes = 7;
    static constexpr const char* kButtonsAt = "UnitListScroll/Content/UnitListGrid/";

    ChallengerAlchemyInfo() : PartyAlchemyPanel(kHeroes, kButtonsAt, true) {}
    static ChallengerAlchemyInfo* Open(eng::Object* opener, std::vector<UnitData*> heroes, StoneMap stones) {
        return OpenLayout<ChallengerAlchemyInfo>(kLayout, opener, std::move(heroes), std::move(stones));
    }

    void Awake() override;
    void SetUnitBtn() override;
    void SetUnitBtnCursor() override;

    eng::Ref<tk::ScrollArea> UnitListScroll;
    eng::Ref<CustomGrid> UnitListGrid;
    eng::Ref<tk::Sprite> SelectCursor;
};

void RegisterChallengerEnemyInfoLayouts();

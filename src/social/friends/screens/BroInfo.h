#pragma once
// The friend widgets every friend feature shows: the friend card `BroInfo` (icon, name, level,
// VIP level, last seen, whether a growth reward is still ahead) and the friend detail screen
// `BroDetailInfo` (144: the card with the party heroes and their summed battle power).
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk
class BroData;
class UnitData;
class Unit_IconObj;
class User_IconObj;

// Every part of the card is optional: a card layout may leave any of them out.
class BroInfo : public eng::Component {
public:
    void set_Data(const BroData& data);
    void set_UserIcon(int32_t iconId, int32_t frameId);
    void set_UserName(const std::string& name);
    void set_UserLv(int32_t level);
    void set_VIPLv(int32_t vipLevel);
    void set_LastLoginTime(const std::string& text);
    void set_GrowReward(bool possible);
    void Release();

    const BroData* broData() const { return m_Data; }

    const BroData* m_Data = nullptr;
    eng::Ref<User_IconObj> m_UserIcon;
    eng::Ref<eng::Object> m_UserIconTr;
    eng::Ref<tk::TextMesh> m_BroName, m_BroLastLogin, m_GrowReward, m_BroUserLv, m_BroVIPLv;

private:
    void Bind();
    bool m_bBound = false;
};

class BroDetailInfo : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/BroUI/BroDetailInfo";
    static constexpr int kMaxHeroes = 5;
    static constexpr float kHeroGap = 115.f;

    void BringIn() override;
    void set_UserData(BroData& player);
    void set_LoadImg();
    void make_UnitIcon(const UnitData& hero, float x);
    void Release();
    void CloseBtnUI();
    // x of hero icon i of n: centred on 0, 115 apart, the first on the right.
    static float HeroX(int n, int i) { return 57.5f * float(n - 1) - kHeroGap * float(i); }

    eng::Ref<eng::Object> m_UnitIconTrans, m_FirstTeamTr;
    eng::Ref<tk::TextMesh> m_userName, m_userLv, m_guildTitle, m_userMonFPTitle, m_guildName, m_userMonFP, m_TeamTitleText;
    eng::Ref<tk::TouchItem> m_CloseBtn, m_CloseMask;
    eng::Ref<User_IconObj> m_pUserInfoIcon;
    std::vector<eng::Ref<Unit_IconObj>> m_UnitIconList;
    // The shown player, kept while the screen shows it (the list it came from may be refilled).
    std::shared_ptr<BroData> m_pUserData;
    eng::Vector3 listPos{0.f, 0.f, -10.f};
};

#pragma once
// The world map's growth hints (screen 124, "UI_RH/GameGuideUI"), shown over the map: the rows of
// the guide popup (screens/stages/GameGuidePopUp.h). Following a hint closes the guide, puts the
// map back and dismisses it, sets GameData::WorldMapGuideUIOn and opens the hint's screen; when
// the map comes back to the top with the flag set it opens a fresh guide. The close button
// leaves the flag clear.
//
// Coming back to the top (a window opened over it has closed) it shows the map behind it again
// by the map's BringIn alone: the map's reuse step would push another view state taken from what
// its opener left, reloading that world and growing the map's list by one each time.
#include <vector>

#include "engine/Ref.h"
#include "screens/stages/GameGuidePopUp.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class TouchItem;
}

class GameGuideUI : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/GameGuideUI";
    static constexpr const char* kRecommended = "m_RecommendedLinkBtn";
    static constexpr const char* kClose = "m_CloseBtn";

    void BringIn() override;
    void recommendedLinkBtn();
    void OutBtn();
    void make_NavigationListItem();
    void NavigationLink(NavitaionGuideType kind);

    eng::Ref<eng::Object> m_NaviListTr, m_Mask;
    eng::Ref<tk::TouchItem> m_RecommendedLinkBtn, m_CloseBtn;
    std::vector<eng::Ref<ResultNavigationObj>> m_NaviList;
    float START_Y = gameguide::kStartY;
    float TERM = gameguide::kTerm;
};

void RegisterGameGuideUILayout();

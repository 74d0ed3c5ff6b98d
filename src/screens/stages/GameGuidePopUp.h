#pragma once
// Growth hints: up to four rows for what the player can do now to grow stronger (evolve, promote,
// upgrade equipment, level up a hero or a skill, collect a mission reward, spend tap points),
// each leading to the screen where it is done. The result screens show them in the popup
// GameGuidePopUp (48); the world map shows the same rows in the screen GameGuideUI (124). Both
// build their rows with BuildGameGuideRows, once per object.
#include <functional>
#include <optional>
#include <vector>

#include "engine/Ref.h"
#include "screens/stages/Result_Fail.h"
#include "ui/PopUpManager.h"

namespace eng {
class Object;
}
namespace tk {
class TouchItem;
}

namespace gameguide {

constexpr float kStartY = 134.f;
constexpr float kTerm = 85.f;
constexpr size_t kMaxRows = 4;

// The hint rows under `parent`: the kinds whose flag is set in the account's check list of the
// Normal party (stage 0), in kind order, at most four, row i at (0, kStartY - kTerm i, 0). Each
// row calls `link` with its kind when touched.
std::vector<eng::Ref<ResultNavigationObj>> BuildGameGuideRows(eng::Object* parent, const GuideNavigationLinkDel& link);

// The hero kinds (all but level-up, missions and tap points) need the hero screens open; false
// (and the account's own message shown) when they are not.
bool HeroScreensOpenFor(NavitaionGuideType kind);

// Opens the screen of a hint: the hero list, the inventory or the missions as a bottom-menu
// screen, the tap skill screen on top. False for a kind with no screen.
bool OpenGuideTarget(NavitaionGuideType kind);

// The first row's kind, none without rows.
std::optional<NavitaionGuideType> FirstKind(const std::vector<eng::Ref<ResultNavigationObj>>& rows);

}  // namespace gameguide

class GameGuidePopUp : public PopupControl {
public:
    static constexpr const char* kRecommended = "m_RecommendedLinkBtn";
    static constexpr const char* kClose = "m_CloseBtn";

    void initPopUp(std::optional<PopupData> popupData) override;
    void make_NavigationListItem();
    void NavigationLink(NavitaionGuideType kind);
    void recommendedLinkBtn();

    eng::Ref<eng::Object> m_NaviListTr;
    eng::Ref<tk::TouchItem> m_RecommendedLinkBtn, m_CloseBtn;
    std::vector<eng::Ref<ResultNavigationObj>> m_NaviList;
    float START_Y = gameguide::kStartY;
    float TERM = gameguide::kTerm;
};

// The popup's layout, in place of its minimal stand-in.
void RegisterGameGuidePopUpLayout();

#pragma once
// The comment board screen (131) of the hero in UnitBoardMain: its icon, name and rating, the
// player's own post first, then the best and the normal posts, one reused row widget per post;
// writing a post with the screen keyboard, more posts, the rating popup and the hero's story.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace eng {
class ScreenKeyboard;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
struct BoardData;
class UnitBoardListItem;
class UnitTableData;
class Unit_IconObj;

class UI_UnitBoard : public UIBase {
public:
    static constexpr float kStarWidth = 26.f;
    static constexpr int kRatingText = 9;      // UnitUIText
    static constexpr int kEmptyText = 0;       // ChattingUIText

    void Awake() override;
    void BringIn() override;
    void Update() override;
    void refreshValue() override;
    void backPopUp() override;

    void starPopResult(PopResult result);
    void makeBaseBoardList();
    void makeListItem(bool isBest, const BoardData& post, int number);
    void TouchWrite();
    void TouchScreenKeyboardLoop();
    void sendWrite(const std::string& text);
    void reciveWrite(const JsonValue& data);
    void TouchAddList();
    void reciveAddBoardList(const JsonValue& data);
    void TouchSetStar();
    void TouchStory();
    void TouchClose();

    // Star sprite i's width for a rating.
    static float StarWidth(float rating, int i);

    const std::vector<eng::Ref<UnitBoardListItem>>& rows() const { return m_boardList; }
    int rowsMade() const { return m_rowsMade; }
    int rowsDestroyed() const { return m_rowsDestroyed; }

    eng::Ref<tk::TouchItem> m_writeBtn, m_closeBtn, m_addListBtn, m_starBtn, m_storyBtn;
    eng::Ref<tk::TextMesh> m_unitName, m_starInfo, m_pInputText;
    eng::Ref<eng::Object> m_unitIconTrans, m_listTrans, m_pInputBack;
    std::array<eng::Ref<tk::Sprite>, 5> m_starSprite;
    eng::Ref<tk::ScrollArea> m_list;
    eng::Ref<Unit_IconObj> m_UnitIcon;
    const UnitTableData* m_pUnitTable = nullptr;
    std::vector<eng::Ref<UnitBoardListItem>> m_boardList;
    eng::Vector3 m_nListPos{0.f, 0.f, -5.f};
    float m_nListStartY = 210.f;
    float m_nextListY = 0.f;
    std::shared_ptr<eng::ScreenKeyboard> keyboard;
    std::string keyBoardText;

private:
    bool m_bKeyboardLoop = false;
    bool m_bCloseOnStart = false;
    int32_t m_nShownTableID = -1;
    int m_rowsMade = 0, m_rowsDestroyed = 0;
};

void RegisterUnitBoardScreenLayout();

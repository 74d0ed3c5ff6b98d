/*
 * Shows the message board of one hero: its icon, name and star rating, a scrolling list of posts,
 * and a text input for writing a post. The posts and the rating live in UnitBoardMain; the screen
 * holds only widgets and redraws them from there, so a reply is stored in UnitBoardMain first and
 * drawn afterwards. BringIn picks the hero and calls refreshValue, which redraws the stars and
 * then the list. Writing runs over several frames: TouchWrite opens the keyboard, Update polls it,
 * and sendWrite posts the text once it closes. The builders at the end create the object trees
 * whose child names Awake looks up.
 */
#include "screens/heroes/UI_UnitBoard.h"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/text/TypedText.h"
#include "engine/Object.h"
#include "engine/ScreenKeyboard.h"
#include "net/ChattingData.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "platform/Utf8.h"
#include "screens/heroes/UnitBoardMain.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/ScreenParts.h"

using ui::Show;

namespace {
constexpr int kStarTitle = 12, kStarText = 13;  // PopUpText
}

// Gives star i the part of the rating that falls into its own unit. With a rating of 3.4, stars 0
// to 2 get the full width, star 3 gets 0.4 of it, and star 4 is clamped from -0.6 to 0.
float UI_UnitBoard::StarWidth(float rating, int i) { return std::clamp(rating - float(i), 0.f, 1.f) * kStarWidth; }

// The paths must match the names given in BuildBoard, including the nesting: the More button is
// found below the scroll content, not below the root. The other methods test these references
// before using them.
void UI_UnitBoard::Awake() {
    eng::Object* r = object();
    m_writeBtn = ui::Optional<tk::TouchItem>(r, "m_writeBtn");
    m_closeBtn = ui::Optional<tk::TouchItem>(r, "m_closeBtn");
    m_addListBtn = ui::Optional<tk::TouchItem>(r, "m_list/m_listTrans/m_addListBtn");
    m_starBtn = ui::Optional<tk::TouchItem>(r, "m_starBtn");
    m_storyBtn = ui::Optional<tk::TouchItem>(r, "m_storyBtn");
    m_unitName = ui::Optional<tk::TextMesh>(r, "m_unitName");
    m_unitIconTrans = ui::Optional<eng::Object>(r, "m_unitIconTrans");
    for (int i = 0; i < 5; ++i) m_starSprite[size_t(i)] = ui::Optional<tk::Sprite>(r, ("m_starSprite/Star" + std::to_string(i)).c_str());
    m_starInfo = ui::Optional<tk::TextMesh>(r, "m_starInfo");
    m_list = ui::Optional<tk::ScrollArea>(r, "m_list");
    m_listTrans = ui::Optional<eng::Object>(r, "m_list/m_listTrans");
    m_pInputBack = ui::Optional<eng::Object>(r, "m_pInputBack");
    m_pInputText = ui::Optional<tk::TextMesh>(r, "m_pInputBack/m_pInputText");
}

void UI_UnitBoard::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    // BringIn can run many times for one screen object, so the buttons are bound on the first run
    // only.
    if (!m_bInit) {
        m_bInit = true;
        Show(m_pInputBack, false);
        ui::Bind(m_writeBtn, this, &UI_UnitBoard::TouchWrite);
        ui::Bind(m_closeBtn, this, &UI_UnitBoard::TouchClose);
        ui::Bind(m_addListBtn, this, &UI_UnitBoard::TouchAddList);
        ui::Bind(m_starBtn, this, &UI_UnitBoard::TouchSetStar);
        ui::Bind(m_storyBtn, this, &UI_UnitBoard::TouchStory);
    }
    // A board screen kept by the stack may come back for another hero: the hero is looked up
    // whenever it changed, not on the first show only.
    const int32_t id = UnitBoardMain::instance().nTableID;
    if (id != m_nShownTableID) {
        m_nShownTableID = id;
        // get_UnitTable answers an unknown id with the first hero; the board asks for the row itself.
        m_pUnitTable = TableDataManager::instance().Dic_UnitTable.find(id);
        if (m_pUnitTable) {
            // One icon object is made and then refilled when the hero changes. Without its anchor
            // node it is hung on the screen object itself.
            if (!m_UnitIcon.get())
                m_UnitIcon = ui.MakeUnitIconObj(m_unitIconTrans.get() ? m_unitIconTrans.get() : object(), {0.f, 0.f, 0.f});
            if (Unit_IconObj* icon = m_UnitIcon.get()) {
                icon->set_UnitData(*m_pUnitTable);
                Show(icon->m_Mask, false);
            }
            if (tk::TextMesh* name = m_unitName.get()) name->setText(m_pUnitTable->name);
        } else {
            // Closed through the stack on the next frame, so that the screen below comes back.
            platform::Log::Warning("hero board: no hero table row for id " + std::to_string(id) + "; the board closes");
            m_bCloseOnStart = true;
        }
    }
    refreshValue();
}

void UI_UnitBoard::Update() {
    // The flag is cleared before closing so that one request closes one screen. release_UI takes
    // no screen argument, hence the check that this board is still the current one; otherwise
    // another screen could be closed in its place.
    if (m_bCloseOnStart) {
        m_bCloseOnStart = false;
        if (UIManager::instance().NowUiBase() == this) UIManager::instance().release_UI();
        return;
    }
    if (m_bKeyboardLoop) TouchScreenKeyboardLoop();
}

void UI_UnitBoard::refreshValue() {
    UIBase::refreshValue();
    // Used here as a plain redraw: Yes passes the check at the top of starPopResult, and no popup
    // is involved.
    starPopResult(PopResult::Yes);
    makeBaseBoardList();
}

void UI_UnitBoard::backPopUp() {
    UIBase::backPopUp();
    // The keyboard is dropped here without passing through TouchScreenKeyboardLoop, so text typed
    // so far is discarded and not posted.
    if (keyboard) keyboard->Close();
    keyboard.reset();
    m_bKeyboardLoop = false;
    UIManager::instance().BringIn_UI();
}

// Serves both as the reply of the star popup and as the redraw from refreshValue. It takes the
// rating from UnitBoardMain, not from the popup, so a new rating must be stored there before the
// popup answers Yes. Other results leave the stars as they are.
void UI_UnitBoard::starPopResult(PopResult result) {
    if (result != PopResult::Yes) return;
    const float r = UnitBoardMain::instance().ItrNum;
    for (int i = 0; i < 5; ++i)
        if (tk::Sprite* star = m_starSprite[size_t(i)].get()) {
            // The toolkit keeps a sprite at least 2 wide: an empty star is hidden instead.
            const float w = StarWidth(r, i);
            // The cast drops the fraction, so a width below 1 would become 0; such stars are
            // hidden below. Only the width follows the rating, the height stays constant.
            star->setWidth(int(w));
            star->setHeight(int(kStarWidth));
            Show(star->object(), w >= 1.f);
        }
    if (tk::TextMesh* info = m_starInfo.get()) info->setText(TextData::FormatText(TextData::UnitUIText.get(kRatingText), r));
}

// Lays the list out from the top: the player's own post, then the best posts, then the normal
// ones. Rows are reused by position and refilled, and n ends as the number of rows wanted. With an
// own post that is also one of 2 best posts, and 3 normal posts, n is 1 + 1 + 3 = 5; if 8 rows
// existed, the last 3 are destroyed.
void UI_UnitBoard::makeBaseBoardList() {
    UnitBoardMain& board = UnitBoardMain::instance();
    m_nextListY = 0.f;
    int n = 0;
    if (board.myBoardData) {
        const BoardData mine = *board.myBoardData;
        makeListItem(board.checkBest(mine), mine, n++);
    }
    // The player's own post was already placed at the top and would show twice without this check.
    // n advances only for posts that are drawn, which keeps the row numbers free of gaps.
    for (const BoardData& post : board.bestList)
        if (!board.checkMyBoard(&post)) makeListItem(true, post, n++);
    for (const BoardData& post : board.normalList)
        if (!board.checkMyBoard(&post)) makeListItem(false, post, n++);
    Show(m_addListBtn, board.isAddList);
    if (board.isAddList) {
        // The button sits 30 below the end of the rows and adds 70 to the content. Three rows of
        // height 100 end at 315, so the button is placed 345 below the start and the content
        // becomes 385 high.
        if (tk::TouchItem* more = m_addListBtn.get())
            more->transform().setLocalPosition({m_nListPos.x, m_nListStartY - (m_nextListY + 30.f), m_nListPos.z});
        m_nextListY += 70.f;
    }
    // Set after the rows and the button have been counted, otherwise the end of the list could not
    // be scrolled into view.
    if (tk::ScrollArea* area = m_list.get()) area->contentHeight = m_nextListY;
    // Writing is offered only while the board holds no post by this player.
    Show(m_writeBtn, !board.myBoardData);
    // Surplus rows go from the back, so the remaining indices stay valid. The entry is removed
    // even when its object is already gone, which keeps the loop finite.
    while (int(m_boardList.size()) > n) {
        if (UnitBoardListItem* row = m_boardList.back().get()) eng::Object::Destroy(row->object());
        m_boardList.pop_back();
        ++m_rowsDestroyed;
        platform::Log::Debug("Remove board List");
    }
}

// Fills row number and moves m_nextListY past it. One call adds at most one row at the end, which
// is why the caller counts up from 0 without gaps. makeBaseBoardList must reset m_nextListY before
// the first call.
void UI_UnitBoard::makeListItem(bool isBest, const BoardData& post, int number) {
    if (int(m_boardList.size()) < number + 1) {
        eng::Object* o = tk::Layouts::Instantiate(UnitBoardListItem::kLayout);
        if (!o) return;
        o->SetParent(m_listTrans.get() ? m_listTrans.get() : object(), false);
        m_boardList.emplace_back(o->GetComponent<UnitBoardListItem>());
        ++m_rowsMade;
    }
    UnitBoardListItem* row = m_boardList[size_t(number)].get();
    if (!row) return;
    row->object()->setName("Row" + std::to_string(number));
    // The row is filled before its back sprite is measured, so the height used below belongs to
    // this post.
    row->setBoardData(isBest, post);
    row->transform().setLocalPosition({m_nListPos.x, m_nListStartY - m_nextListY, m_nListPos.z});
    const int height = row->m_backSprite.get() ? row->m_backSprite->height() : 0;
    // m_nextListY counts downwards as a positive distance and is subtracted from m_nListStartY.
    // After a first row of height 100 the next one starts 105 lower, 5 being the gap. A row
    // without a back sprite counts as height 0.
    m_nextListY += float(height + 5);
}

// Starts with an empty text each time and only opens the input; the flag set last makes Update
// follow the keyboard from then on.
void UI_UnitBoard::TouchWrite() {
    eng::ScreenKeyboard::Options options;
    options.hideInput = false;
    keyboard = eng::ScreenKeyboard::Open(std::string(), options);
    keyBoardText.clear();
    if (tk::TextMesh* t = m_pInputText.get()) t->setText(std::string());
    Show(m_pInputBack, true);
    m_bKeyboardLoop = true;
}

// Called by Update while the flag is set. As long as the keyboard is open it mirrors the text into
// the input panel; on the first call after it closed it ends the loop and either posts or hides
// the panel.
void UI_UnitBoard::TouchScreenKeyboardLoop() {
    if (!keyboard) {
        m_bKeyboardLoop = false;
        return;
    }
    if (keyboard->active()) {
        // Cut to the same limit that sendWrite applies, so the player sees while typing where a
        // long text will end.
        keyBoardText = std::string(platform::Utf8Prefix(keyboard->text(), typedbounds::kBoardPost));
        if (tk::TextMesh* t = m_pInputText.get()) t->setText(keyBoardText);
        return;
    }
    m_bKeyboardLoop = false;
    // Moving the keyboard out empties the member, and the flag is already off, so one closed
    // keyboard is handled once. The local keeps it alive while its text is read.
    const std::shared_ptr<eng::ScreenKeyboard> closed = std::move(keyboard);
    if (closed->done()) sendWrite(closed->text());
    else Show(m_pInputBack, false);
}

void UI_UnitBoard::sendWrite(const std::string& text) {
    // Only one post may be under way; a further one is dropped until the reply has come.
    if (NetManager::instance().IsPending(NetRequest::SetBrd)) return;
    // The text comes straight from the keyboard and not from the mirrored copy, so the limit has
    // to be applied again.
    const std::string_view post = platform::Utf8Prefix(text, typedbounds::kBoardPost);
    // Text that no post can hold is refused as an empty one is.
    keyBoardText = CheckTypedText(post) == TypedTextFault::None ? ChattingData::checkWords(std::string(post)) : std::string();
    Show(m_pInputBack, false);
    // Covers a refused text as well as one that checkWords leaves empty; neither is sent.
    if (keyBoardText.empty()) {
        PopUpManager::instance().addTimePopDialog(TextData::ChattingUIText.get(kEmptyText));
        return;
    }
    UnitBoardMain& board = UnitBoardMain::instance();
    // The reply may come after the screen is gone, so it tests self first. Without a screen the
    // result still goes into UnitBoardMain, using the captured copy of the text, and nothing is
    // redrawn.
    eng::Ref<UI_UnitBoard> self(this);
    const std::string written = keyBoardText;
    NetManager::instance().Send_writeBoard(board.nTableID, board.EncodeBoardText(keyBoardText), [self, written](const JsonValue& data) {
        if (auto* me = self.get()) me->reciveWrite(data);
        else UnitBoardMain::instance().setWriteResult(written, data);
    });
}

void UI_UnitBoard::reciveWrite(const JsonValue& data) {
    // The result must be stored before the rebuild, because the list and the visibility of the
    // write button are both read from UnitBoardMain.
    UnitBoardMain::instance().setWriteResult(keyBoardText, data);
    makeBaseBoardList();
}

void UI_UnitBoard::TouchAddList() {
    UnitBoardMain& board = UnitBoardMain::instance();
    platform::Log::Debug("m_nLastBrdIdx : " + std::to_string(board.m_nLastBrdIdx));
    // The last post's index and date tell the server where to continue. An index below 1 gives no
    // such place, so no request is sent.
    if (board.m_nLastBrdIdx < 1) return;
    eng::Ref<UI_UnitBoard> self(this);
    NetManager::instance().Send_UnitBoardList(board.nTableID, board.m_nLastNorDate, board.m_nLastBrdIdx, [self](const JsonValue& data) {
        if (auto* me = self.get()) me->reciveAddBoardList(data);
        else UnitBoardMain::instance().addBoardData(data);
    });
}

void UI_UnitBoard::reciveAddBoardList(const JsonValue& data) {
    UnitBoardMain::instance().addBoardData(data);
    // The whole list is laid out again, but existing rows are reused: going from 10 posts to 20
    // creates 10 new row objects.
    refreshValue();
}

void UI_UnitBoard::TouchSetStar() {
    PopupData data(PopupType::Choise, TextData::PopUpText.get(kStarTitle), TextData::PopUpText.get(kStarText),
                   ui::Reply(this, [](UI_UnitBoard& me, PopResult result, const PopupParam&) { me.starPopResult(result); }));
    PopUpManager::instance().addPopDialog(PopUpUI::UnitBoardStarPop, std::move(data));
}

void UI_UnitBoard::TouchStory() {
    const int32_t id = UnitBoardMain::instance().nTableID;
    PopupData data(PopupType::Notice, m_pUnitTable ? m_pUnitTable->name : std::string(), TextData::get_heroStory(id));
    // The popup gets the hero id besides the finished text; the title stays empty when the hero
    // has no table row.
    data.set_Object(id);
    PopUpManager::instance().addPopDialog(PopUpUI::HeroStoryPopUp, std::move(data));
}

void UI_UnitBoard::TouchClose() { UIManager::instance().release_UI(); }

// ================================================================ layouts

namespace {

using tk::Layouts;

// Expects an object that carries a TextMesh, and returns it so the call can wrap Layouts::Label.
eng::Object* MiddleLeft(eng::Object* o) {
    o->GetComponent<tk::TextMesh>()->setAnchor(tk::TextAnchor::MiddleLeft);
    return o;
}

eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("UnitBoardListItem");
    eng::Object* back = Layouts::Node(root, "m_backSprite", {0.f, -50.f, 1.f});
    auto* sliced = back->AddComponent<tk::SlicedSprite>();
    sliced->setSpriteName("Common_ListBack");
    sliced->setWidth(UnitBoardListItem::kWidth);
    sliced->setHeight(100);
    // Inactive from the start, like the delete button below, so a row shows neither until its code
    // turns them on.
    Layouts::SpriteNode(root, "m_bestIcon", "Hero_board_best", {-445.f, -28.f, -1.f}, 30, 30)->SetActive(false);
    Layouts::Label(root, "m_UserName", {UnitBoardListItem::bestOffX, -28.f, -2.f});
    eng::Object* text = Layouts::Label(root, "m_text", {-447.f, -60.f, -1.f});
    text->AddComponent<TextLabel>()->maxWidth = 640;
    eng::Object* good = Layouts::Button(root, "m_goodBtn", {260.f, -40.f, -1.f}, 100.f, 50.f, "CommonButton_02_off");
    Layouts::SpriteNode(good, "m_goodIcon", "Hero_board_1_off", {-30.f, 0.f, -1.f}, 30, 30);
    // The caption above its count, both beside the icon and inside the button.
    MiddleLeft(Layouts::Label(good, "m_goodText", {-10.f, 10.f, -1.f}));
    MiddleLeft(Layouts::Label(good, "m_goodCnt", {-10.f, -12.f, -1.f}));
    eng::Object* bad = Layouts::Button(root, "m_badBtn", {370.f, -40.f, -1.f}, 100.f, 50.f, "CommonButton_02_off");
    Layouts::SpriteNode(bad, "m_badIcon", "Hero_board_2_off", {-30.f, 0.f, -1.f}, 30, 30);
    // The caption above its count, both beside the icon and inside the button.
    MiddleLeft(Layouts::Label(bad, "m_badText", {-10.f, 10.f, -1.f}));
    MiddleLeft(Layouts::Label(bad, "m_badCnt", {-10.f, -12.f, -1.f}));
    Layouts::Button(root, "m_deleteBtn", {450.f, -20.f, -1.f}, 40.f, 40.f, "Common_Close")->SetActive(false);
    root->AddComponent<UnitBoardListItem>();
    return root;
}

eng::Object* BuildStarPop() {
    eng::Object* root = eng::Object::Create("UnitBoardStarPop");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 520, 320);
    Layouts::Caption(root, "m_TitleText", {0.f, 120.f, -1.f});
    Layouts::Caption(root, "m_SubText", {0.f, 70.f, -1.f});
    for (int i = 0; i < 5; ++i) {
        // The five buttons stand at x -160, -80, 0, 80 and 160, centred on the popup. Each has the
        // unlit star as its own picture and the lit one as a child on top, so hiding the child
        // shows an empty star.
        eng::Object* b = Layouts::Button(root, "m_aStarBtn" + std::to_string(i), {-160.f + 80.f * float(i), 0.f, -1.f}, 70.f, 70.f,
                                         "Hero_board_star_off");
        Layouts::SpriteNode(b, "Star", "Hero_board_star_on", {0.f, 0.f, -1.f}, 60, 60);
    }
    Layouts::Label(Layouts::Button(root, "m_BtnOK", {-100.f, -110.f, -1.f}, 160.f, 56.f, "CommonButton_02_off"), "Text", {}, "OK");
    Layouts::Label(Layouts::Button(root, "m_BtnNo", {100.f, -110.f, -1.f}, 160.f, 56.f, "CommonButton_Disable"), "Text", {}, "No");
    root->AddComponent<UnitBoardStarPop>();
    return root;
}

eng::Object* BuildBoard() {
    eng::Object* root = eng::Object::Create("UnitBoard");
    Layouts::Button(root, "m_closeBtn", {450.f, 230.f, -1.f}, 80.f, 60.f, "Common_Close");
    Layouts::Node(root, "m_unitIconTrans", {-440.f, 230.f, -1.f});
    Layouts::Label(root, "m_unitName", {-320.f, 255.f, -1.f});
    eng::Object* stars = Layouts::Node(root, "m_starSprite", {-360.f, 215.f, -1.f});
    // Star0 to Star4 are the names Awake builds in its own loop. A step of 28 with sprites 26 wide
    // leaves a gap of 2.
    for (int i = 0; i < 5; ++i) Layouts::SpriteNode(stars, "Star" + std::to_string(i), "Hero_board_star_on", {28.f * float(i), 0.f, 0.f}, 26, 26);
    Layouts::Label(root, "m_starInfo", {-150.f, 215.f, -1.f});
    Layouts::Label(Layouts::Button(root, "m_starBtn", {0.f, 230.f, -1.f}, 140.f, 56.f, "CommonButton_02_off"), "Text", {}, "Rate");
    Layouts::Label(Layouts::Button(root, "m_storyBtn", {150.f, 230.f, -1.f}, 140.f, 56.f, "CommonButton_02_off"), "Text", {}, "Story");
    Layouts::Label(Layouts::Button(root, "m_writeBtn", {300.f, 230.f, -1.f}, 140.f, 56.f, "CommonButton_02_off"), "Text", {}, "Write");
    eng::Object* view = Layouts::Node(root, "m_list", {0.f, -40.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 1000.f;
    area->height = 460.f;
    // This node is the part that scrolls. makeListItem hangs the rows here, and the More button is
    // a child too, so it moves along with them.
    eng::Object* rows = Layouts::Node(view, "m_listTrans", {0.f, 0.f, 0.f});
    area->setContent(rows);
    Layouts::Label(Layouts::Button(rows, "m_addListBtn", {0.f, 0.f, -1.f}, 200.f, 50.f, "CommonButton_02_off"), "Text", {}, "More");
    // Placed at z -20, while the other parts of the screen are at -1, so that it lies over them.
    // BringIn hides it on the first show.
    eng::Object* input = Layouts::SpriteNode(root, "m_pInputBack", "Common_Dim", {0.f, 0.f, -20.f}, 1280, 160);
    Layouts::Label(input, "m_pInputText", {0.f, 0.f, -1.f});
    // Added after the children, since Awake of this component looks them up by path.
    root->AddComponent<UI_UnitBoard>();
    return root;
}

}  // namespace

// Has to run before a board is opened: makeListItem creates its rows through the same kLayout key
// that is registered here.
void RegisterUnitBoardScreenLayout() {
    Layouts::RegisterDefault(UnitBoardListItem::kLayout, &BuildRow);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::UnitBoardStarPop), &BuildStarPop);
    Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::UnitBoard), &BuildBoard);
}

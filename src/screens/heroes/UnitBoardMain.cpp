/*
 * Keeps one hero's board in a single shared state and draws its rows from it. A first page clears
 * that state and refills it, and later pages append normal posts and move the paging key on. Posts
 * are copied freely between the lists, the player's own slot and the rows, so they are matched by
 * index and date, not by address. A vote runs from a row through the shared state to the server.
 * Its reply updates the counts on the stored copies, then either redraws that row or moves the
 * post between lists and refreshes the open board.
 */
#include "screens/heroes/UnitBoardMain.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/NetSenders.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/heroes/UI_UnitBoard.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"

using ui::Show;

namespace {

constexpr int kStarTitle = 12, kStarText = 13, kDeleteAsk = 14, kOneVoteEach = 15;  // PopUpText
constexpr int kGoodCaption = 59, kBadCaption = 60;                                    // GlovalText

// Decimals are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
int32_t IntAt(const JsonValue& v) {
    if (v.is_number_integer()) return v.get<int32_t>();
    // A decimal outside the int range has no int: it reads as 0, as a value of no number kind does.
    if (v.is_number()) {
        const double d = v.get<double>();
        // The range is tested before the cast because converting an out-of-range double to int is
        // undefined. The open bounds still admit values that truncate into range, such as
        // 2147483647.9, and NaN fails both comparisons, so it gives 0.
        return d > -2147483649.0 && d < 2147483648.0 ? int32_t(d) : 0;
    }
    return 0;
}

// Expects the shape {key: {"Data": [...]}} and gives null when a level is absent or of another
// kind. The pointer leads into `data`, so it must not outlive it.
const JsonValue* RowsOf(const JsonValue& data, const char* key) {
    if (!data.is_object()) return nullptr;
    auto it = data.find(key);
    if (it == data.end() || !it->is_object()) return nullptr;
    auto rows = it->find("Data");
    if (rows == it->end() || !rows->is_array()) return nullptr;
    return &*rows;
}

// A malformed row costs only itself: it is logged and the rows around it are kept in wire order. A
// missing list gives an empty vector, the same as a list without rows.
std::vector<BoardData> PostsOf(const JsonValue& data, const char* key) {
    std::vector<BoardData> posts;
    const JsonValue* rows = RowsOf(data, key);
    if (!rows) return posts;
    for (const JsonValue& row : *rows) {
        if (auto post = BoardData::FromRow(row)) posts.push_back(std::move(*post));
        else platform::Log::Warning(std::string("hero board: a post row of ") + key + " is not eight values; skipped");
    }
    return posts;
}

// A missing key and a value that is not a number both read as 0, so callers cannot tell them from
// a sent zero.
int32_t IntMember(const JsonValue& data, const char* key) {
    if (!data.is_object()) return 0;
    auto it = data.find(key);
    return it == data.end() ? 0 : IntAt(*it);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so without this return the loop below would not
    // end.
    if (from.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again: "a" to "aa" turns "a" into "aa" and stops.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Replies that redraw the board draw nothing once it has closed.
UI_UnitBoard* OpenBoard() { return dynamic_cast<UI_UnitBoard*>(UIManager::instance().NowUiBase()); }

}  // namespace

// ================================================================ post

BoardData::BoardData(std::string text, int32_t date, int32_t index)
    : BrdIdx(index), In_Date(date), NcNum(0), BadNum(0), UserLv(UserMain::instance().playerLv()),
      NkNm(UserMain::instance().playerNickName()), BrdTxt(std::move(text)), LanguageCode(BoardLanguageCode()) {}

std::optional<BoardData> BoardData::FromRow(const JsonValue& row) {
    // Values are read by position, so a row of any other length is refused whole. Inside a row of
    // eight, a value of the wrong kind becomes 0 or an empty string and the post is still made.
    if (!row.is_array() || row.size() != 8) return std::nullopt;
    BoardData p;
    p.BrdIdx = IntAt(row[0]);
    p.In_Date = IntAt(row[1]);
    p.NcNum = IntAt(row[2]);
    p.BadNum = IntAt(row[3]);
    p.UserLv = IntAt(row[4]);
    p.NkNm = row[5].is_string() ? row[5].get<std::string>() : std::string();
    p.BrdTxt = UnitBoardMain::instance().DecodeBoardText(row[6].is_string() ? row[6].get<std::string>() : std::string());
    p.LanguageCode = IntAt(row[7]);
    return p;
}

// ================================================================ board state

UnitBoardMain& UnitBoardMain::instance() {
    static UnitBoardMain boardMain;
    return boardMain;
}

// Fills the escape table on first use; both directions call this first, so neither depends on the
// other having run. No escape contains a character that is itself escaped, so a later pass leaves
// the output of an earlier one alone.
void UnitBoardMain::SetEncodeData() {
    if (!SpCh.empty()) return;
    SpCh = {{"*", "@074#"}, {"%", "@069#"}, {"'", "@039#"}, {"\"", "@034#"}, {"\\", "@124#"}};
}

// Makes one pass over the text per table entry. "50%*" becomes "50%@074#" in the first pass and
// "50@069#@074#" in the second.
std::string UnitBoardMain::EncodeBoardText(std::string text) {
    SetEncodeData();
    for (const auto& [ch, escaped] : SpCh) ReplaceAll(text, ch, escaped);
    return text;
}

std::string UnitBoardMain::DecodeBoardText(std::string text) {
    SetEncodeData();
    for (const auto& [ch, escaped] : SpCh) ReplaceAll(text, escaped, ch);
    return text;
}

// Leaves the hero id, the paging key and the more-pages flag alone; readBoard has the last two set
// again through applyPage.
void UnitBoardMain::initData() {
    bestList.clear();
    normalList.clear();
    myBoardData.reset();
    goodBoardInfo = {0, 0};
    badBoardInfo = {0, 0};
    ItrNum = 0.f;
}

// Replaces only the vote kinds that the reply names. With no rows, both votes stay as they were,
// so a fresh board relies on initData having zeroed them.
void UnitBoardMain::updateMyboardInfo(const JsonValue& data) {
    const JsonValue* rows = RowsOf(data, "MyBrdInfo");
    if (!rows || rows->empty()) return;
    for (const JsonValue& row : *rows) {
        if (!row.is_array() || row.size() < 3) {
            platform::Log::Warning("hero board: a vote row of MyBrdInfo holds under three values; skipped");
            continue;
        }
        const int32_t kind = IntAt(row[0]);
        // Stored as (In_Date, BrdIdx), the order in which the vote checks compare them. An index
        // of 0 counts as no vote held.
        if (kind == kBad) badBoardInfo = {IntAt(row[1]), IntAt(row[2])};
        else if (kind == kGood) goodBoardInfo = {IntAt(row[1]), IntAt(row[2])};
    }
}

// Shared by the first and the further pages: it appends to normalList and replaces the paging key,
// the more-pages flag and the rating. bestList must already be filled, since it decides which
// posts are left out.
void UnitBoardMain::applyPage(const JsonValue& data) {
    // A page without posts leaves the key at (0, 0), not at the last post of the page before.
    m_nLastNorDate = 0;
    m_nLastBrdIdx = 0;
    int added = 0;
    std::vector<BoardData> page = PostsOf(data, "BrdLst");
    for (BoardData& post : page) {
        // The key is taken before the best check, so it ends on the last post of the page even
        // when that one is not listed. It must also be read before the post is moved from.
        m_nLastNorDate = post.In_Date;
        m_nLastBrdIdx = post.BrdIdx;
        if (checkBest(post)) continue;
        normalList.push_back(std::move(post));
        ++added;
    }
    if (!page.empty())
        platform::Log::Debug("m_nLastBrdIdx : " + std::to_string(m_nLastBrdIdx) +
                             " m_nLastNorDate:" + std::to_string(m_nLastNorDate));
    // Only posts that went into normalList count: ten added set the flag, nine do not.
    isAddList = added > 9;
    auto it = data.is_object() ? data.find("ItrInfo") : data.end();
    ItrNum = (it != data.end() && it->is_number()) ? it->get<float>() : 0.f;
}

// The order matters: clearing comes first, and the best posts are read before applyPage, which
// would otherwise list them a second time among the normal ones.
void UnitBoardMain::readBoard(const JsonValue& data) {
    initData();
    updateMyboardInfo(data);
    bestList = PostsOf(data, "BstLst");
    std::vector<BoardData> mine = PostsOf(data, "MyBrd");
    if (!mine.empty()) myBoardData = std::move(mine.front());
    applyPage(data);
}

// The board is filled before the screen is added, so the state is complete by the time the screen
// opens.
void UnitBoardMain::reciveBoardData(const JsonValue& data) {
    readBoard(data);
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::UnitBoard);
}

// The best posts, the player's own post and the votes stay as they are.
void UnitBoardMain::addBoardData(const JsonValue& data) { applyPage(data); }

// `text` is stored as given, so it must be the plain text, not the escaped form. The new post goes
// into the own-post slot only; neither list gains it here.
void UnitBoardMain::setWriteResult(const std::string& text, const JsonValue& data) {
    myBoardData = BoardData(text, IntMember(data, "In_Date"), IntMember(data, "BrdIdx"));
}

// The request names the hero, not a post. The callback goes through the static instance and holds
// no row or screen, so it works after these have closed.
void UnitBoardMain::deleteMyWrite() {
    NetManager::instance().Send_DeleteUserBoard(nTableID, [](const JsonValue&) { instance().reciveDelete(); });
}

void UnitBoardMain::reciveDelete() {
    if (myBoardData) {
        // The key is needed to find the copies in both lists, so the own post is reset only after
        // the search.
        const BoardData mine = *myBoardData;
        for (auto* list : {&bestList, &normalList}) {
            auto it = std::find_if(list->begin(), list->end(), [&](const BoardData& p) { return p.samePost(mine); });
            if (it != list->end()) list->erase(it);
        }
    }
    myBoardData.reset();
    if (OpenBoard()) UIManager::instance().refreshMenuControl();
}

// The address test is a shortcut for the stored post itself; copies held by rows match by key.
bool UnitBoardMain::checkMyBoard(const BoardData* post) const {
    return myBoardData && post && (post == &*myBoardData || post->samePost(*myBoardData));
}

bool UnitBoardMain::checkMyGoodBoard(const BoardData* post) const {
    return post && post->In_Date == goodBoardInfo[0] && post->BrdIdx == goodBoardInfo[1];
}

bool UnitBoardMain::checkMyBadBoard(const BoardData* post) const {
    return post && post->In_Date == badBoardInfo[0] && post->BrdIdx == badBoardInfo[1];
}

// Matches by key, so a copy with older counts or text still counts as the same post.
bool UnitBoardMain::checkBest(const BoardData& post) const {
    return std::any_of(bestList.begin(), bestList.end(), [&](const BoardData& p) { return p.samePost(post); });
}

// The pointer goes stale once the lists grow or lose a post, so use it at once and do not keep it.
const BoardData* UnitBoardMain::find(const BoardData& post) const {
    if (myBoardData && myBoardData->samePost(post)) return &*myBoardData;
    for (const auto* list : {&bestList, &normalList})
        for (const BoardData& p : *list)
            if (p.samePost(post)) return &p;
    return nullptr;
}

void UnitBoardMain::sendVote(UnitBoardListItem* row, const BoardData& post, int32_t kind) {
    // One vote request at a time: a tap made while another is pending is dropped without a
    // message.
    if (NetManager::instance().IsPending(NetRequest::ChkBrd)) return;
    // Good and bad votes are held apart, so a good vote on one post does not block a bad vote on
    // another.
    const std::array<int32_t, 2>& held = kind == kGood ? goodBoardInfo : badBoardInfo;
    int32_t calc = 0;
    if (held[1] != 0) {
        // The row's flags date from its last drawing and show whether the held vote is on this
        // post. If it is on another one, the player gets the message and nothing is sent; if it is
        // here, the request goes out with calc 1 instead of 0.
        const bool onThisRow = row && (kind == kGood ? row->m_bGoodOn : row->m_bBadOn);
        if (!onThisRow) {
            PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(kOneVoteEach));
            return;
        }
        calc = 1;
    }
    eng::Ref<UnitBoardListItem> ref(row);
    // Copied because `post` may refer to data inside the row, which can be redrawn with another
    // post or be gone before the reply arrives.
    const BoardData key = post;
    NetManager::instance().Send_ChkUnitBoard(nTableID, post.In_Date, post.BrdIdx, kind, calc,
                                             [ref, key](const JsonValue& data) {
                                                 UnitBoardMain& board = instance();
                                                 // Counts are written first, so that the redraw or
                                                 // move that follows takes its copy with the new
                                                 // numbers.
                                                 board.updateGoodBad(key, IntMember(data, "NcNum"), IntMember(data, "BadNum"));
                                                 board.setCheckBoardResult(ref.get(), key, data);
                                             });
}

// The same post may sit in the own-post slot and in a list at once, so each copy found is updated;
// otherwise the number shown would depend on which copy was drawn.
void UnitBoardMain::updateGoodBad(const BoardData& post, int32_t good, int32_t bad) {
    auto set = [&](BoardData& p) {
        p.NcNum = good;
        p.BadNum = bad;
    };
    if (myBoardData && myBoardData->samePost(post)) set(*myBoardData);
    for (auto* list : {&bestList, &normalList}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const BoardData& p) { return p.samePost(post); });
        if (it != list->end()) set(*it);
    }
}

void UnitBoardMain::setCheckBoardResult(UnitBoardListItem* row, const BoardData& post, const JsonValue& data) {
    const bool nowBest = IntMember(data, "InsBstFlg") == 1;
    // Read before any move, as the comparison below needs the list the post was in when the reply
    // came.
    const bool wasBest = checkBest(post);
    // Must come before the row is redrawn, since setBoardData works out the vote icons from these
    // votes.
    updateMyboardInfo(data);
    auto moveBetween = [&](std::vector<BoardData>& from, std::vector<BoardData>& to) {
        // If the source list does not hold the post, the copy kept with the request is added
        // instead, so the target list gains it either way.
        auto it = std::find_if(from.begin(), from.end(), [&](const BoardData& p) { return p.samePost(post); });
        BoardData moved = it != from.end() ? *it : post;
        to.push_back(std::move(moved));
        if (it != from.end()) from.erase(it);
    };
    // Same list as before: redrawing the one row is enough, and a row that has gone needs nothing.
    // A change of list alters the order of rows, so the whole board is refreshed instead.
    if (wasBest == nowBest) {
        if (row) {
            const BoardData* current = find(post);
            row->setBoardData(checkBest(post), current ? *current : post);
        }
        return;
    }
    if (wasBest) moveBetween(bestList, normalList);
    else moveBetween(normalList, bestList);
    if (OpenBoard()) UIManager::instance().refreshMenuControl();
}

// ================================================================ row

void UnitBoardListItem::Awake() { Bind(); }

// Runs from Awake and from setBoardData, so a row can be filled before it has awoken; the flag
// keeps lookups and button bindings from being done twice.
void UnitBoardListItem::Bind() {
    if (m_bound) return;
    m_bound = true;
    eng::Object* r = object();
    m_backSprite = ui::Optional<tk::SlicedSprite>(r, "m_backSprite");
    m_bestIcon = ui::Optional<eng::Object>(r, "m_bestIcon");
    m_deleteBtn = ui::Optional<tk::TouchItem>(r, "m_deleteBtn");
    m_UserName = ui::Optional<tk::TextMesh>(r, "m_UserName");
    m_text = ui::Optional<TextLabel>(r, "m_text");
    m_goodBtn = ui::Optional<tk::TouchItem>(r, "m_goodBtn");
    m_goodText = ui::Optional<tk::TextMesh>(r, "m_goodBtn/m_goodText");
    m_goodCnt = ui::Optional<tk::TextMesh>(r, "m_goodBtn/m_goodCnt");
    m_goodIcon = ui::Optional<tk::Sprite>(r, "m_goodBtn/m_goodIcon");
    m_badBtn = ui::Optional<tk::TouchItem>(r, "m_badBtn");
    m_badText = ui::Optional<tk::TextMesh>(r, "m_badBtn/m_badText");
    m_badCnt = ui::Optional<tk::TextMesh>(r, "m_badBtn/m_badCnt");
    m_badIcon = ui::Optional<tk::Sprite>(r, "m_badBtn/m_badIcon");
    if (tk::TextMesh* t = m_goodText.get()) t->setText(TextData::GlovalText.get(kGoodCaption));
    if (tk::TextMesh* t = m_badText.get()) t->setText(TextData::GlovalText.get(kBadCaption));
    ui::Bind(m_goodBtn, this, &UnitBoardListItem::TouchGood);
    ui::Bind(m_badBtn, this, &UnitBoardListItem::TouchBad);
    ui::Bind(m_deleteBtn, this, &UnitBoardListItem::TouchDelete);
}

// Redraws the row from `post` and the board's current votes, so the votes must be up to date
// before the call. The row keeps its own copy of the post for later taps.
void UnitBoardListItem::setBoardData(bool best, const BoardData& post) {
    Bind();
    ++m_redraws;
    m_pBoardData = post;
    m_bBest = best;
    const UnitBoardMain& board = UnitBoardMain::instance();
    Show(m_bestIcon, best);
    if (tk::TextMesh* name = m_UserName.get()) {
        // The inner format makes the level part, which the outer one joins with the nickname.
        name->setText(TextData::FormatText(TextData::StatInfoText[0], TextData::FormatText(TextData::StatInfoText[16], post.UserLv),
                                           post.NkNm));
        name->transform().setLocalPosition({best ? bestOnX : bestOffX, NamePos.y, NamePos.z});
    }
    if (TextLabel* text = m_text.get()) text->setText(post.BrdTxt);
    if (tk::TextMesh* t = m_goodCnt.get()) t->setText(std::to_string(post.NcNum));
    if (tk::TextMesh* t = m_badCnt.get()) t->setText(std::to_string(post.BadNum));
    const bool mine = board.checkMyBoard(&post);
    Show(m_deleteBtn, mine);
    if (tk::SlicedSprite* back = m_backSprite.get()) {
        back->setColor(mine ? DefineClass::MyBoardColor : eng::Color::white());
        back->setWidth(kWidth);
        // Measured after the text was set above, because the height follows the new text. A
        // measured 120.4 rounds to 120 and gives a back 200 high with the padding; a row without a
        // text label gets the padding alone.
        const float textHeight = m_text.get() ? m_text->GetHeightSize() : 0.f;
        back->setHeight(int(std::lround(textHeight)) + kPadding);
    }
    const bool good = board.checkMyGoodBoard(&post);
    // The sprite name is set only when the state changes. The flag starts false, so a row first
    // drawn without a vote keeps the icon its layout came with.
    if (good != m_bGoodOn) {
        m_bGoodOn = good;
        if (tk::Sprite* icon = m_goodIcon.get())
            icon->setSpriteName(TextData::FormatText(good ? "Hero_board_{0}_on" : "Hero_board_{0}_off", 1));
    }
    const bool bad = board.checkMyBadBoard(&post);
    if (bad != m_bBadOn) {
        m_bBadOn = bad;
        if (tk::Sprite* icon = m_badIcon.get())
            icon->setSpriteName(TextData::FormatText(bad ? "Hero_board_{0}_on" : "Hero_board_{0}_off", 2));
    }
}

void UnitBoardListItem::vote(int32_t kind) { UnitBoardMain::instance().sendVote(this, m_pBoardData, kind); }
void UnitBoardListItem::TouchGood() { vote(UnitBoardMain::kGood); }
void UnitBoardListItem::TouchBad() { vote(UnitBoardMain::kBad); }

// Nothing is sent until the player answers Yes. The answer needs no post from this row, because
// the delete request concerns the player's own post.
void UnitBoardListItem::TouchDelete() {
    PopupData data(PopupType::Choise, std::string(), TextData::PopUpText.get(kDeleteAsk), [](PopResult result, const PopupParam&) {
        if (result == PopResult::Yes) UnitBoardMain::instance().deleteMyWrite();
    });
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, std::move(data));
}

// ================================================================ star popup

void UnitBoardStarPop::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_TitleText = ui::Optional<tk::TextMesh>(r, "m_TitleText");
    m_SubText = ui::Optional<tk::TextMesh>(r, "m_SubText");
    m_BtnOK = ui::Optional<tk::TouchItem>(r, "m_BtnOK");
    m_BtnNo = ui::Optional<tk::TouchItem>(r, "m_BtnNo");
    ui::Bind(m_BtnOK, this, [](UnitBoardStarPop& p) { p.TouchOkButton(); });
    ui::Bind(m_BtnNo, this, [](UnitBoardStarPop& p) { p.TouchNoButton(); });
    if (m_pPopupData) {
        if (tk::TextMesh* t = m_TitleText.get()) t->setText(m_pPopupData->title());
        if (tk::TextMesh* t = m_SubText.get()) t->setText(m_pPopupData->subtext());
    }
    for (int i = 0; i < 5; ++i) {
        const std::string name = "m_aStarBtn" + std::to_string(i);
        m_aStarBtn[size_t(i)] = ui::Optional<tk::TouchItem>(r, name.c_str());
        m_aStarIcon[size_t(i)] = ui::Optional<eng::Object>(r, (name + "/Star").c_str());
        // `i` is captured by value, so each button keeps its own number; buttons 0 to 4 give
        // ratings 1 to 5.
        ui::Bind(m_aStarBtn[size_t(i)], this, [i](UnitBoardStarPop& me) { me.TouchStar(i + 1); });
    }
    // Comes after the loop, since the star icons have to be found before they can be shown.
    setStar(5);
    BringIn();
}

// Shows the first k icons and hides the rest: k = 3 shows icons 0, 1 and 2. The same k is what OK
// sends.
void UnitBoardStarPop::setStar(int k) {
    for (int i = 0; i < 5; ++i) Show(m_aStarIcon[size_t(i)], i < k);
    m_nStar = k;
}

void UnitBoardStarPop::TouchStar(int k) { setStar(k); }

void UnitBoardStarPop::TouchOkButton() {
    // A second tap on OK while the request is pending sends nothing.
    if (NetManager::instance().IsPending(NetRequest::ChkMon)) return;
    eng::Ref<UnitBoardStarPop> self(this);
    NetManager::instance().SendSetUnitStar(UnitBoardMain::instance().nTableID, m_nStar, [self](const JsonValue& data) {
        // If the popup has gone by the time of the reply, the new rating is still stored on the
        // board, without the sound or the closing step.
        if (auto* me = self.get()) me->GetSetUnitStarReceive(data);
        else {
            auto it = data.is_object() ? data.find("ItrInfo") : data.end();
            if (it != data.end() && it->is_number()) UnitBoardMain::instance().ItrNum = it->get<float>();
        }
    });
}

void UnitBoardStarPop::GetSetUnitStarReceive(const JsonValue& data) {
    SoundManager::instance().PlaySound(SoundIndex::skillGaugeEffectSound);
    auto it = data.is_object() ? data.find("ItrInfo") : data.end();
    // Stored before the popup is answered with Yes, so whatever that answer sets off finds the new
    // rating.
    UnitBoardMain::instance().ItrNum = (it != data.end() && it->is_number()) ? it->get<float>() : 0.f;
    TouchYesButton();
}

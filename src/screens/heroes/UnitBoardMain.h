#pragma once
// A hero's comment board: the posts of the hero shown (the player's own one, the best ones and the
// pages of the others), the player's votes, the paging key and the star rating, held by one
// process-wide `UnitBoardMain`; the text escape of post texts; one board row with its vote and
// delete buttons; and the star-rating popup. The board screen lists and redraws them.
//
// A post is known by (BrdIdx, In_Date): rows and replies keep that key and a copy of the post, never
// a pointer into the lists, which grow by pages and lose or gain posts after votes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "data/wire/Json.h"
#include "ui/PopUpManager.h"

namespace tk {
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class TextLabel;

struct BoardData {
    int32_t BrdIdx = 0;
    int32_t In_Date = 0;
    int32_t NcNum = 0;
    int32_t BadNum = 0;
    int32_t UserLv = 0;
    std::string NkNm;
    std::string BrdTxt;  // decoded
    int32_t LanguageCode = 0;

    BoardData() = default;
    // The player's new post: the account's level and nickname, the device's language, no votes.
    BoardData(std::string text, int32_t date, int32_t index);
    // A wire row: eight values by position, the text decoded; none for any other shape.
    static std::optional<BoardData> FromRow(const JsonValue& row);

    bool samePost(const BoardData& o) const { return BrdIdx == o.BrdIdx && In_Date == o.In_Date; }
};

class UnitBoardListItem;
class UnitBoardStarPop;

class UnitBoardMain {
public:
    static UnitBoardMain& instance();

    // Vote kinds of "MyBrdInfo" and "BrdFlg".
    static constexpr int32_t kGood = 1, kBad = 2;

    int32_t nTableID = 0;
    std::vector<BoardData> bestList;
    std::optional<BoardData> myBoardData;
    std::vector<BoardData> normalList;
    float ItrNum = 0.f;
    bool isAddList = false;
    std::array<int32_t, 2> goodBoardInfo{0, 0};  // (In_Date, BrdIdx)
    std::array<int32_t, 2> badBoardInfo{0, 0};
    int32_t m_nLastNorDate = 0;
    int32_t m_nLastBrdIdx = 0;
    std::vector<std::pair<std::string, std::string>> SpCh;

    // First page: fills the board again (readBoard) and opens the board screen over the top screen.
    void reciveBoardData(const JsonValue& data);
    // The first page's rows and counts into the board, which is emptied first.
    void readBoard(const JsonValue& data);
    // A further page appended (the screen redraws).
    void addBoardData(const JsonValue& data);
    void setWriteResult(const std::string& text, const JsonValue& data);
    void deleteMyWrite();
    void reciveDelete();

    bool checkMyBoard(const BoardData* post) const;
    bool checkMyGoodBoard(const BoardData* post) const;
    bool checkMyBadBoard(const BoardData* post) const;
    bool checkBest(const BoardData& post) const;

    std::string EncodeBoardText(std::string text);
    std::string DecodeBoardText(std::string text);

    void initData();
    void updateMyboardInfo(const JsonValue& data);
    // A vote of `kind` on `post` from `row` (which may be gone by the reply).
    void sendVote(UnitBoardListItem* row, const BoardData& post, int32_t kind);
    void updateGoodBad(const BoardData& post, int32_t good, int32_t bad);
    void setCheckBoardResult(UnitBoardListItem* row, const BoardData& post, const JsonValue& data);
    void SetEncodeData();

    // The list's current copy of a post (own post first), or null.
    const BoardData* find(const BoardData& post) const;

private:
    // Steps 4 to 6 of a page: the normal posts, the paging key, more, the rating.
    void applyPage(const JsonValue& data);
};

// One board row ("UI_RH/ListItem/UnitBoardListItem").
class UnitBoardListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/UnitBoardListItem";
    static constexpr float bestOnX = -409.f, bestOffX = -447.f;
    static constexpr int kWidth = 950, kPadding = 80;

    void Awake() override;
    void setBoardData(bool best, const BoardData& post);
    void TouchGood();
    void TouchBad();
    void TouchDelete();

    const BoardData& post() const { return m_pBoardData; }
    bool best() const { return m_bBest; }
    int redraws() const { return m_redraws; }

    eng::Ref<tk::SlicedSprite> m_backSprite;
    eng::Ref<eng::Object> m_bestIcon;
    eng::Ref<tk::TouchItem> m_deleteBtn;
    eng::Ref<tk::TextMesh> m_UserName;
    eng::Ref<TextLabel> m_text;
    eng::Ref<tk::TouchItem> m_goodBtn;
    eng::Ref<tk::TextMesh> m_goodText, m_goodCnt;
    eng::Ref<tk::Sprite> m_goodIcon;
    eng::Ref<tk::TouchItem> m_badBtn;
    eng::Ref<tk::TextMesh> m_badText, m_badCnt;
    eng::Ref<tk::Sprite> m_badIcon;
    BoardData m_pBoardData;
    bool m_bGoodOn = false, m_bBadOn = false;
    std::string m_translateText;
    eng::Vector3 NamePos{-409.f, -28.f, -2.f};

private:
    void Bind();
    void vote(int32_t kind);
    bool m_bound = false;
    bool m_bBest = false;
    int m_redraws = 0;
};

// The star rating popup (41): five stars at first, a star touched sets the rating, OK sends it and
// the popup stays open until the server took it.
class UnitBoardStarPop : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void TouchOkButton() override;
    void TouchStar(int k);
    void setStar(int k);
    void GetSetUnitStarReceive(const JsonValue& data);

    eng::Ref<tk::TextMesh> m_TitleText, m_SubText;
    eng::Ref<tk::TouchItem> m_BtnOK, m_BtnNo;
    std::array<eng::Ref<tk::TouchItem>, 5> m_aStarBtn;
    std::array<eng::Ref<eng::Object>, 5> m_aStarIcon;
    int32_t m_nStar = 5;
};


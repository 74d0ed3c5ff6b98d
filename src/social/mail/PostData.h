#pragma once
// One mail of the mailbox, read from a row of the mailbox reply ("PostLst"), and the order in which
// the mailbox lists mail. The visible texts come from the mail's template (the post table row of
// its kind) with the mail's own columns filled in.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/MoneyType.h"
#include "data/rows/EconomyTables.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"

class PostData {
public:
    static constexpr size_t kColumns = 21;
    static constexpr size_t kSlots = 5;
    // Kinds with their own handling.
    static constexpr int32_t kGuildRewardKind = 11;
    static constexpr int32_t kInviteKind = 23;
    static constexpr int32_t kGuildRankKind = 28;
    static constexpr int32_t kOwnTemplateKind = 30;
    static constexpr int32_t kStageKind = 33;
    static constexpr int32_t kLeagueKind = 35;

    // The record of a row; none, with a log line, for a row of fewer than 21 columns or with an
    // integer column that is not decimal.
    static std::shared_ptr<PostData> FromRow(const JsonValue& row);

    const PostTableData* tableData() const { return m_TableData ? &*m_TableData : nullptr; }
    bool bHaveItem() const { return m_bHaveItem; }
    // Sent back as "GbPstIdx" exactly as received.
    const std::string& postIDX() const { return m_sPostIndex; }
    const std::string& oriSendName() const { return m_sSendName; }
    int32_t pstPasIDX() const { return m_nPstPasIdx; }
    const std::string& pstTxt() const { return m_PstTxt; }
    bool isRead() const { return m_bGetFlag; }
    void isRead(bool read) { m_bGetFlag = read; }
    const std::array<MoneyType, kSlots>& itemType() const { return m_aItemType; }
    const std::array<int32_t, kSlots>& itemIDX() const { return m_aItemIDX; }
    // A hero slot's count is the hero's evolution grade.
    const std::array<int64_t, kSlots>& itemNum() const { return m_aItemNum; }
    const eng::DateTime& cTime() const { return m_CTime; }
    // "yyyy.MM.dd".
    const std::string& date() const { return m_DateStr; }
    // 1 to 12; 0 for a mail without a readable date.
    int32_t month() const;

    // The template's sender with "%s" filled by the sender column; empty without a template.
    std::string sendName() const;
    // The template's body with "%s" filled by the sender column; empty without a template.
    std::string content() const;
    std::string replace_ContentText(std::string_view templateText) const;
    // The body of a guild reward mail (kinds 11 and 28), `data` being the mail's own text.
    std::string get_ReplaceGuildRewardText(int32_t kind, std::string_view data) const;
    // The body as the mail popup shows it; the mail's own text for a kind without a template.
    std::string bodyText() const;
    void Replace_TimeText();

private:
    PostData() = default;
    // The league's name for a sender column naming a league 1 to 6 (top league 6); empty otherwise.
    std::string leagueFloorName() const;

    std::optional<PostTableData> m_TableData;
    bool m_bHaveItem = false;
    std::string m_sPostIndex;
    std::string m_sSendName;
    int32_t m_nPstPasIdx = 0;
    std::string m_PstTxt;
    bool m_bGetFlag = false;
    std::array<MoneyType, kSlots> m_aItemType{};
    std::array<int32_t, kSlots> m_aItemIDX{};
    std::array<int64_t, kSlots> m_aItemNum{};
    eng::DateTime m_CTime = eng::DateTime::MinValue;
    std::string m_sDateText;
    std::string m_DateStr;
    // Reused by every placeholder operation.
    mutable std::string ReplaceText;
};

// Orders mail by time: with `newestFirst` the later mail comes first.
class PostListCompare {
public:
    explicit PostListCompare(bool newestFirst) : m_bFlag(newestFirst) {}
    // 1 when y belongs before x, -1 when after, 0 for the same time.
    int Compare(const PostData& x, const PostData& y) const;
    template <class Row>
    bool operator()(const Row* x, const Row* y) const {
        return Compare(*x->postData(), *y->postData()) < 0;
    }

private:
    bool m_bFlag = true;
};

/*
 * Turns a mailbox row into a PostData and builds its visible texts on demand. FromRow checks the
 * row, fills the fields in column order and copies the mail's template row from the table. The
 * text methods then choose between that template and the mail's own text and fill the
 * placeholders, mostly in one shared buffer, ReplaceText. Because these const methods write to
 * that buffer, two threads must not call them on the same mail at once. PostListCompare orders
 * finished records by their parsed time.
 */
#include "social/mail/PostData.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "app/ResourceManager.h"
#include "app/TimeManager.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

namespace {

// These keys are picked by position in a shared table, so reordering that table changes which
// placeholder each mail value fills.
constexpr std::string_view kSenderKey = TextDataShared::UnitSkillInfoKey[4];  // "%s"
constexpr std::string_view kValue1Key = TextDataShared::UnitSkillInfoKey[1];  // "%v1"
constexpr std::string_view kValue2Key = TextDataShared::UnitSkillInfoKey[2];  // "%v2"
constexpr std::string_view kValue3Key = TextDataShared::UnitSkillInfoKey[3];  // "%v3"

void ReplaceAll(std::string& text, std::string_view key, std::string_view value) {
    if (key.empty()) return;
    // The search resumes behind the inserted value, so a value that itself contains the key is not
    // expanded again and the loop ends.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

// The whole text as a decimal number (an optional minus, then digits only).
template <class Int>
bool Decimal(const std::string& text, Int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Requiring ptr to reach the end rejects trailing characters: "12a" parses 12 but returns
    // false, with out already changed. A number too large for Int fails through ec.
    return ec == std::errc() && ptr == end;
}

std::string RowText(const JsonValue& row, size_t column) {
    std::string text;
    JsonDecode::TryToString(row[column], text);
    return text;
}

}  // namespace

std::shared_ptr<PostData> PostData::FromRow(const JsonValue& row) {
    if (!row.is_array() || row.size() < kColumns) {
        platform::Log::Error("PostData: a mail row needs 21 columns, skipped: " + platform::TerminalSafe(JsonDump(row)));
        return nullptr;
    }
    std::shared_ptr<PostData> mail(new PostData());
    PostData& m = *mail;
    bool ok = true;
    // A bad column only clears ok, so columns 3 and 4 are both checked and logged before the row
    // is given up.
    auto integer = [&](size_t column, auto& out) {
        if (Decimal(RowText(row, column), out)) return;
        ok = false;
        platform::Log::Error("PostData: column " + std::to_string(column) + " of mail " +
                             platform::TerminalSafe(RowText(row, 0)) + " is not a decimal number, mail skipped");
    };
    m.m_sPostIndex = RowText(row, 0);
    m.m_sSendName = RowText(row, 1);
    m.m_PstTxt = RowText(row, 2);
    integer(3, m.m_nPstPasIdx);
    int32_t read = 0;
    integer(4, read);
    m.m_bGetFlag = read != 0;
    // Each slot takes three columns, type, index and count: slot 0 reads 5 to 7 and slot 4 reads
    // 17 to 19, which leaves column 20 for the date.
    for (size_t k = 0; k < kSlots && ok; ++k) {
        int32_t type = 0;
        integer(5 + 3 * k, type);
        m.m_aItemType[k] = static_cast<MoneyType>(type);
        integer(6 + 3 * k, m.m_aItemIDX[k]);
        integer(7 + 3 * k, m.m_aItemNum[k]);
    }
    if (!ok) return nullptr;
    m.m_sDateText = RowText(row, 20);
    if (!TimeManager::TryParseExact(m.m_sDateText, m.m_CTime)) {
        platform::Log::Warning("PostData: mail " + platform::TerminalSafe(m.m_sPostIndex) + " has no readable date \"" +
                               platform::TerminalSafe(m.m_sDateText) + "\"");
        // An unreadable date does not drop the mail. MinValue marks it, month() then gives 0, and
        // it sorts as the oldest.
        m.m_CTime = eng::DateTime::MinValue;
    }
    if (const PostTableData* t = TableDataManager::instance().get_PostTableData(m.m_nPstPasIdx)) m.m_TableData = *t;
    for (MoneyType type : m.m_aItemType)
        if (type != MoneyType::None) m.m_bHaveItem = true;
    m.ReplaceText.reserve(256);
    m.Replace_TimeText();
    return mail;
}

int32_t PostData::month() const { return m_CTime == eng::DateTime::MinValue ? 0 : m_CTime.month(); }

void PostData::Replace_TimeText() {
    // Works on the raw text, not the parsed time: "2024-03-05 10:00:00" becomes "2024.03.05". A
    // shorter text is taken whole.
    m_DateStr = m_sDateText.substr(0, 10);
    for (char& c : m_DateStr)
        if (c == '-') c = '.';
}

std::string PostData::replace_ContentText(std::string_view templateText) const {
    // The buffer is cleared before the template is read, so templateText must not be a view into
    // ReplaceText.
    ReplaceText.clear();
    ReplaceText.append(templateText);
    ReplaceAll(ReplaceText, kSenderKey, m_sSendName);
    return ReplaceText;
}

std::string PostData::sendName() const { return m_TableData ? replace_ContentText(m_TableData->sender()) : std::string(); }

std::string PostData::content() const { return m_TableData ? replace_ContentText(m_TableData->content()) : std::string(); }

// For kind 11, data "5,120" puts 5 into "%v1" and 120 into "%v2"; without a comma, "%v1" takes the
// whole text and "%v2" is replaced by nothing. For kind 28, "%s" becomes the player's own
// nickname, not the sender column. In both, "%v3" is the count of the first item slot.
std::string PostData::get_ReplaceGuildRewardText(int32_t kind, std::string_view data) const {
    ReplaceText.clear();
    if (m_TableData) ReplaceText.append(m_TableData->content());
    const std::string count = std::to_string(m_aItemNum[0]);
    if (kind == kGuildRewardKind) {
        const size_t comma = data.find(',');
        const std::string_view first = data.substr(0, comma);
        const std::string_view second = comma == std::string_view::npos ? std::string_view() : data.substr(comma + 1);
        ReplaceAll(ReplaceText, kValue1Key, first);
        ReplaceAll(ReplaceText, kValue2Key, second);
        ReplaceAll(ReplaceText, kValue3Key, count);
    } else if (kind == kGuildRankKind) {
        ReplaceAll(ReplaceText, kSenderKey, UserMain::instance().playerNickName());
        ReplaceAll(ReplaceText, kValue1Key, data);
        ReplaceAll(ReplaceText, kValue3Key, count);
    }
    return ReplaceText;
}

std::string PostData::leagueFloorName() const {
    int32_t league = 0;
    if (!Decimal(m_sSendName, league) || league < 1 || league > 6) {
        platform::Log::Warning("PostData: mail " + platform::TerminalSafe(m_sPostIndex) + " names no league 1 to 6 (\"" +
                               platform::TerminalSafe(m_sSendName) + "\")");
        return {};
    }
    const std::optional<std::string> text = ResourceManager::LoadLocalText("ColosseumOfBloodRankFloor");
    // With exceptions turned off, malformed JSON yields a discarded value, which fails the
    // is_array check below just as a missing text does.
    const JsonValue floors = text ? JsonValue::parse(*text, nullptr, false) : JsonValue();
    // The list starts with the top league: league 6 reads entry 0 and league 1 reads entry 5.
    const size_t at = size_t(6 - league);
    if (!floors.is_array() || at >= floors.size()) {
        platform::Log::Warning("PostData: the league floor list has no entry " + std::to_string(at));
        return {};
    }
    std::string name = JsonDecode::memberText(floors[at], "FloorName");
    // Only the first line of the floor name is kept.
    if (const size_t cut = name.find('\n'); cut != std::string::npos) name.resize(cut);
    return name;
}

std::string PostData::bodyText() const {
    if (!m_TableData) return m_PstTxt;
    const int32_t kind = m_nPstPasIdx;
    // A mail without its own text falls back to the template. In these cases content() has already
    // filled "%s" before FormatText sees the text.
    if (m_PstTxt.empty()) {
        switch (kind) {
            case kOwnTemplateKind:
            case 36:
            case 37: return TextDataShared::FormatText(content(), m_sSendName);
            case kLeagueKind: return TextDataShared::FormatText(content(), leagueFloorName());
            default: return content();
        }
    }
    switch (kind) {
        case kGuildRewardKind:
        case kGuildRankKind: return get_ReplaceGuildRewardText(kind, m_PstTxt);
        case kOwnTemplateKind: return TextDataShared::FormatText(m_PstTxt, m_sSendName);
        case kStageKind: {
            int32_t stage = 0;
            // A text that is not a number, or a stage without a table row, leaves the stage name
            // empty while the rest of the body is still built.
            const StageTableData* row = Decimal(m_PstTxt, stage) ? TableDataManager::instance().get_StageTableData(stage) : nullptr;
            return TextDataShared::FormatText(m_TableData->content(), m_sSendName, row ? row->stageName() : std::string());
        }
        default: return m_PstTxt;
    }
}

// Equal times give 0 whichever way round, so operator() is false both ways, as sorting requires;
// the order among such mails is then up to the sort used.
int PostListCompare::Compare(const PostData& x, const PostData& y) const {
    if (y.cTime() > x.cTime()) return m_bFlag ? 1 : -1;
    if (y.cTime() < x.cTime()) return m_bFlag ? -1 : 1;
    return 0;
}

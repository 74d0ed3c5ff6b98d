/*
 * Fetches notice lines with a post of its own and runs them across a small window one after
 * another. A request goes out through SendDrawItemNotice, its answer is checked in OnNoticeReply,
 * and GetNoticeListReceive turns the accepted rows into strings in m_NoticeQueue. Update takes
 * them from the front, driven by fRunTime and bMoveTextFlg, which the reply sets and an empty
 * queue ends. m_IDXSaveDic outlives each queue and keeps repeated draws out.
 */
#include "ui/NoticeUIControl.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/PacketForm.h"
#include "net/URLData.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"

namespace {

constexpr const char* kTextPath = "NoticeObj/Window/NoticeText";

bool WebAddress(std::string_view url) {
    std::string head(url.substr(0, 8));
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return head.starts_with("http://") || head.starts_with("https://");
}

void Drop(const std::string& why) { platform::Log::Warning("DrawItemNotice: " + why + "; the ticker keeps what it has"); }

}  // namespace

void BuildNoticeUI(eng::Object* node) {
    using tk::Layouts;
    // Below the top bar's band, so the ticker covers none of its counters.
    eng::Object* bar = Layouts::Node(node, "NoticeObj", {0.f, -35.f, 0.f});
    Layouts::SpriteNode(bar, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, int(NoticeUIControl::kWindowWidth) + 40, 36);
    // The window shows the text only inside its rectangle; it takes no drag (no content is set).
    eng::Object* window = Layouts::Node(bar, "Window");
    auto* area = window->AddComponent<tk::ScrollArea>();
    area->horizontal = true;
    area->width = NoticeUIControl::kWindowWidth;
    area->height = 36.f;
    eng::Object* text = Layouts::Label(window, "NoticeText", NoticeUIControl::kTextStart);
    auto* mesh = text->GetComponent<tk::TextMesh>();
    mesh->setAnchor(tk::TextAnchor::MiddleLeft);
    mesh->setRichText(true);
    bar->SetActive(false);
    // The control sits on the node and not on the bar, so hiding the bar between messages does not
    // hide the object whose Update has to show it again.
    node->AddComponent<NoticeUIControl>();
}

NoticeUIControl::NoticeUIControl() = default;
NoticeUIControl::~NoticeUIControl() = default;

void NoticeUIControl::Awake() { Bind(); }

void NoticeUIControl::Bind() {
    eng::Object* root = object();
    m_NoticeObj = ui::Part(root, "NoticeObj");
    m_NoticeText = ui::Part<tk::TextMesh>(root, kTextPath);
}

// ================================================================ the request

void NoticeUIControl::DrawMyUnitNotice() {
    // m_IDXSaveDic is not cleared along with the queue, so a draw whose line is thrown away here
    // is not queued a second time.
    m_NoticeQueue.clear();
    m_bAddNotice = false;
    GetNoticeList();
}

void NoticeUIControl::GetNoticeList() {
    m_bAddNotice = true;
    // The form (and with it its sequence number) is made once and sent unchanged by every later
    // request of the same login; a new login makes it again, since the old session is refused.
    if (!m_pForm || m_formSession != URLData::SessionID) {
        m_pForm = std::make_unique<PacketForm>(true);
        m_pForm->MakeJsonData();
        // Remembered so that the next request can tell whether the login has changed since the
        // form and the address were made.
        m_formSession = URLData::SessionID;
        m_sURL = URLData::getURL(NetRequest::DrawItemNotice);
    }
    SendDrawItemNotice();
}

void NoticeUIControl::SendDrawItemNotice() {
    if (!WebAddress(m_sURL)) {
        platform::Log::Warning("DrawItemNotice: the address " + platform::TerminalSafe(m_sURL) + " is no web address; nothing sent");
        return;
    }
    // Traced and seen by a script as the web client's own posts are.
    if (NetManager::onRequestPosted) NetManager::onRequestPosted(NetRequest::DrawItemNotice);
    if (NetManager::onRequestPayload) NetManager::onRequestPayload(NetRequest::DrawItemNotice, m_pForm->dic_data());
    ++m_posts;
    platform::Http::instance().PostParams(
        m_sURL, m_pForm->sendJsonData(),
        ui::Reply(this, &NoticeUIControl::OnNoticeReply),
        double(NetClient::kTimeOutSeconds));
}

void NoticeUIControl::OnNoticeReply(const platform::HttpResponse& response) {
    ++m_replies;
    if (!response.ok()) {
        Drop(response.networkError ? "no reply (" + platform::TerminalSafe(response.error) + ")"
                                   : "HTTP " + std::to_string(response.status));
        return;
    }
    JsonValue reply;
    if (!JsonParseBounded(response.body, reply, kReplyJsonLimits)) {
        Drop("the reply is no JSON");
        return;
    }
    // The checks run from the outside in: an object without ErrCode, then an object under Data,
    // then an integer ResultCode of 0. A failure at any stage leaves the queue and the running
    // message untouched.
    const JsonValue* data = JsonDecode::member(reply, "Data");
    if (!reply.is_object() || reply.contains("ErrCode") || !data || !data->is_object()) {
        Drop("the reply carries an error or no data");
        return;
    }
    const JsonValue* code = JsonDecode::member(*data, "ResultCode");
    if (!code || !code->is_number_integer() || code->get<int64_t>() != 0) {
        Drop("result code " + (code ? platform::TerminalSafe(JsonDump(*code)) : std::string("absent")));
        return;
    }
    GetNoticeListReceive(*data);
}

// ================================================================ the reply

void NoticeUIControl::GetNoticeListReceive(const JsonValue& data) {
    if (!data.is_object() || data.empty()) return;
    // Hands the rows of one list to `each`. A missing list counts as no rows, and with kMaxRows at
    // 100 the 101st row logs a warning and ends the reading.
    const auto rows = [](const JsonValue& d, std::string_view key, auto each) {
        const JsonValue* list = JsonDecode::memberList(d, key);
        if (!list) return;
        size_t n = 0;
        for (const JsonValue& row : *list) {
            if (n++ >= kMaxRows) {
                platform::Log::Warning("DrawItemNotice: more than " + std::to_string(kMaxRows) + " rows of \"" + std::string(key) +
                                       "\"; the rest left");
                break;
            }
            each(row);
        }
    };
    if (m_bAddNotice)
        rows(data, "NoticeLst", [this](const JsonValue& row) {
            // A notice row is an array with its text in the second cell; a row of another shape is
            // skipped without losing the others.
            if (!row.is_array() || row.size() < 2 || !row[1].is_string()) {
                platform::Log::Warning("DrawItemNotice: a notice row skipped: " + platform::TerminalSafe(JsonDump(row)));
                return;
            }
            m_NoticeQueue.push_back(row[1].get<std::string>());
        });
    rows(data, "Log", [this](const JsonValue& row) {
        // Cells of a draw row: id, player name, reward type, unit id and grade. The grade may come
        // as text or as an integer, which is why MakeNoticeText reads it with cellText.
        const bool ok = row.is_array() && row.size() >= 5 && row[0].is_number_integer() && row[1].is_string() &&
                        row[2].is_number_integer() && row[3].is_number_integer() && (row[4].is_string() || row[4].is_number_integer());
        if (!ok) {
            platform::Log::Warning("DrawItemNotice: a log row skipped: " + platform::TerminalSafe(JsonDump(row)));
            return;
        }
        const int32_t id = JsonDecode::cellInt(row, 0);
        // Rows of another reward type leave before their id is stored, so just the draws that
        // become messages enter the map.
        if (m_IDXSaveDic.contains(id) || JsonDecode::cellInt(row, 2) != kHeroReward) return;
        m_IDXSaveDic[id] = true;
        m_NoticeQueue.push_back(MakeNoticeText(row));
    });
    // The next frame starts the next message at once, cutting a running one short.
    fRunTime = kRunSeconds;
    bMoveTextFlg = true;
}

std::string NoticeUIControl::MakeNoticeText(const JsonValue& row) {
    std::string name;
    // A unit id that is not in the table leaves the name empty; the line is still made.
    if (const UnitTableData* unit = TableDataManager::instance().get_UnitTable(JsonDecode::cellInt(row, 3))) name = unit->name;
    const std::string grade = CsFormat(TextDataShared::StatInfoText[7], {JsonDecode::cellText(row, 4), TextData::UnitUIText.get(2)});
    return CsFormat(TextData::GachaUIText.get(3), {TextDataShared::UI_Orange(JsonDecode::cellText(row, 1)),
                                                   TextDataShared::UI_Orange(name), TextDataShared::UI_Orange(grade)});
}

// ================================================================ every frame

void NoticeUIControl::Update() {
    const float dt = eng::Engine::instance().deltaTime();
    fRunTime += dt;
    tk::TextMesh* text = m_NoticeText.get();
    // Both conditions are needed: the flag says that messages may be waiting, the time that the
    // current one has finished its crossing. An empty queue hides the bar and drops the flag until
    // the next accepted reply.
    if (fRunTime >= kRunSeconds && bMoveTextFlg) {
        if (m_NoticeQueue.empty()) {
            ui::Show(m_NoticeObj, false);
            bMoveTextFlg = false;
        } else {
            ui::Show(m_NoticeObj, true);
            std::string line = std::move(m_NoticeQueue.front());
            m_NoticeQueue.pop_front();
            if (onTrace) onTrace(line);
            ui::SetText(text, line);
            fRunTime = 0.f;
            // Back to the right edge; without this the new line would go on from where the last
            // one had left the window.
            if (text) text->transform().setLocalPosition(kTextStart);
        }
    }
    // Movement stops while the text is hidden, but fRunTime has already advanced above, so a
    // message's 8 seconds also pass unseen.
    if (!text || !text->object()->activeInHierarchy()) return;
    // Its own width and the window in 8 seconds.
    m_noticePos = {-(text->localSize().x + kWindowWidth) * dt / kRunSeconds, 0.f, 0.f};
    // A text 200 units wide covers 800 units in 8 seconds, 100 per second, from x = 300 to x =
    // -500, where its right end has just left the window. Longer texts therefore move faster.
    text->transform().setLocalPosition(text->transform().localPosition() + m_noticePos);
}

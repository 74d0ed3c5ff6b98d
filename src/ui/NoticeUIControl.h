#pragma once
// The draw ticker across the menu screens, under the top bar: the server's notice lines and other
// players' notable hero draws, one message at a time, each crossing a 600-unit window from right to
// left in 8 seconds. It fetches its messages itself with its own post of request 718, outside the
// web client's queue, when the hero gacha presents a hero above two stars; a failed or refused
// reply is dropped with one warning line and never asked again. A draw-log id is shown once in a
// run of the application.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace platform {
struct HttpResponse;
}
namespace tk {
class TextMesh;
}
class PacketForm;

// Adds the ticker's bar, its window and its text under its node (the layout of 2_UIMain).
void BuildNoticeUI(eng::Object* node);

class NoticeUIControl : public eng::Component {
public:
    static constexpr float kRunSeconds = 8.f;
    // The window the text crosses: it enters at x = 300 and has left at x = -300 - its width.
    static constexpr float kWindowWidth = 600.f;
    static constexpr eng::Vector3 kTextStart{300.f, 0.f, -10.f};
    // Rows read of each list of a reply; the rest are left with a log line.
    static constexpr size_t kMaxRows = 100;
    static constexpr int32_t kHeroReward = 27;

    NoticeUIControl();
    ~NoticeUIControl() override;

    void Awake() override;
    void Update() override;

    // The hero gacha's refresh: the queue starts again from the server's newest lines.
    void DrawMyUnitNotice();
    void GetNoticeList();
    void GetNoticeListReceive(const JsonValue& data);
    // "{player} gained {hero} ({grade}-star)!" for one draw-log row, the three parts in orange.
    static std::string MakeNoticeText(const JsonValue& row);

    // Every message as it starts to cross, for the run's trace (text from outside: made terminal
    // safe by the caller's printer).
    static inline std::function<void(std::string_view line)> onTrace;

    // ---- state ----
    std::deque<std::string> m_NoticeQueue;
    std::map<int32_t, bool> m_IDXSaveDic;
    eng::Ref<eng::Object> m_NoticeObj;
    eng::Ref<tk::TextMesh> m_NoticeText;
    bool m_bAddNotice = false;
    bool bMoveTextFlg = false;
    float fRunTime = 0.f;
    eng::Vector3 m_noticePos{};
    std::unique_ptr<PacketForm> m_pForm;
    std::string m_sURL;

    // Posts sent and replies taken (tests wait on them).
    int postCount() const { return m_posts; }
    int replyCount() const { return m_replies; }

private:
    void SendDrawItemNotice();
    void OnNoticeReply(const platform::HttpResponse& response);
    void Bind();

    std::string m_formSession;  // the login the form was made for
    int m_posts = 0;
    int m_replies = 0;
};

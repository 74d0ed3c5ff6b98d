// Typed text in the three landed fields over the local game server: the nickname window, the
// coupon popup and the hero comment board's post. Controls and invalid UTF-8 are refused with the
// field's own message and nothing is sent; a paste past the field's bound is cut as it is entered.
#include <functional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/text/TextData.h"
#include "data/text/TypedText.h"
#include "engine/Input.h"
#include "player/account/UserMain.h"
#include "screens/lobby/LanguageCouponPops.h"
#include "screens/lobby/UserInfoWindows.h"
#include "test_support/PopupRecord.h"
#include "testserver_stages/HeroBoardHarness.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"

namespace {

using Kind = PopUpManager::RequestKind;

// A text field as a player meets it: how it is opened and filled, what it holds, what it sends.
struct Field {
    const char* name;
    const char* request;
    std::string sentKey;   // the payload member carrying the text
    Kind kind;             // how the field shows its refusal
    std::function<std::string()> message;  // the refusal's text, read once the texts are loaded
    size_t bound;
    std::function<bool()> open;
    std::function<void(const std::string&)> type;     // typed or pasted, not yet confirmed
    std::function<void()> confirm;
    std::function<std::string()> held;                // what the field shows it holds
};

size_t Chars(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

class TypedFields : public HeroBoardE2E {
protected:
    static tk::TextInput* NickInput() {
        eng::Object* o = TopPart("m_Window/m_InputText");
        return o ? o->GetComponent<tk::TextInput>() : nullptr;
    }
    static tk::TextInput* CouponInput() {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        eng::Object* o = top ? top->object()->Find(CouponPopControl::kInput) : nullptr;
        return o ? o->GetComponent<tk::TextInput>() : nullptr;
    }
    // Types into a one-line input as the keyboard does: a click selects it, the text lands on it.
    void TypeInto(tk::TextInput* input, const std::string& text) {
        ASSERT_NE(input, nullptr);
        input->setText("");
        input->setSelected(true);
        eng::Input::instance().TypeText(text);
        Step(3);
    }

    std::vector<Field> Fields() {
        UI_UnitBoard** board = &m_board;
        return {
            {"comment board post", "SetBrd", "BrdTxt", Kind::Time,
             [] { return TextData::ChattingUIText.get(UI_UnitBoard::kEmptyText); }, typedbounds::kBoardPost,
             [this, board] {
                 *board = OpenBoardWithoutOwnPost();
                 return *board != nullptr;
             },
             [this, board](const std::string& text) {
                 (*board)->TouchWrite();
                 Step(2);
                 eng::Input::instance().TypeText(text);
                 Step(3);
             },
             [this] {
                 eng::Input::instance().TypeText("\n");
                 Step(3);
             },
             [board] { return (*board)->m_pInputText->text(); }},
            {"nickname", "ChgNkNm", "NickName", Kind::Alert,
             [] { return TextData::TitleText.get(ChangeNickName_Window::kForbiddenNickText); }, typedbounds::kNickName,
             [this] {
                 UI().addUIMenu(UI_InfoType::ChangeNickName_Window);
                 Step(12);
                 return NickInput() != nullptr;
             },
             [this](const std::string& text) { TypeInto(NickInput(), text); },
             [this] { ASSERT_TRUE(Click("m_OkBtn")); },
             [] { return NickInput()->text(); }},
            {"coupon code", "GetCooponReward", "CpNum", Kind::Time, [] { return TextData::PopUpText.get(58); }, typedbounds::kCoupon,
             [this] {
                 PopUpManager::instance().addPopDialog(
                     PopUpUI::CouponPop, PopupData(PopupType::Choise, TextData::PopUpText.get(57), TextData::PopUpText.get(58),
                                                   TextData::PopUpText.get(59), nullptr));
                 Step(2);
                 return CouponInput() != nullptr;
             },
             [this](const std::string& text) { TypeInto(CouponInput(), text); },
             [this] { ASSERT_TRUE(Click(CouponPopControl::kOk)); },
             [] { return CouponInput()->text(); }},
        };
    }
    UI_UnitBoard* m_board = nullptr;
};

TEST_F(TypedFields, ControlsAndInvalidUtf8AreRefusedWithTheFieldsMessageAndALongPasteIsCut) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case refused[] = {
        {"C0: escape, clear screen, bell", "Ab\x1b[2J\x07"},
        {"DEL", "Ab\x7f"},
        {"C1: U+009B", "Ab\xc2\x9b"},
        {"a byte that is no UTF-8", "Ab\xff"},
        {"a lone continuation byte", "Ab\x80"},
        {"an overlong slash", "A\xc0\xaf"},
        {"a sequence cut at the end", "Ab\xea\xb0"},
    };
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, 1000);  // the nickname's price, if asked
    for (const Field& field : Fields()) {
        SCOPED_TRACE(field.name);
        ASSERT_TRUE(field.open());
        for (const Case& c : refused) {
            SCOPED_TRACE(c.what);
            const size_t asked = PopupRecord::Current().requests().size();
            field.type(c.text);
            field.confirm();
            Step(5);
            EXPECT_TRUE(Payloads(field.request).empty()) << "nothing is sent";
            const auto& asks = PopupRecord::Current().requests();
            ASSERT_GT(asks.size(), asked) << "the field says why";
            EXPECT_EQ(asks.back().kind, field.kind);
            EXPECT_EQ(asks.back().text, field.message());
            EXPECT_FALSE(asks.back().text.empty());
            if (field.kind == Kind::Time) {
                DismissToast();
            } else if (PopupControl* alert = PopUpManager::instance().getLastPopUp()) {
                alert->TouchOkButton();
                Step(2);
            }
        }

        // Ten thousand characters pasted: the field holds its bound, and no more leaves it.
        std::string paste;
        for (int i = 0; i < 10000; ++i) paste += (i % 2) ? "x" : "\xea\xb0\x80";
        field.type(paste);
        const std::string held = field.held();
        EXPECT_EQ(Chars(held), field.bound);
        EXPECT_EQ(held, paste.substr(0, held.size()));
        field.confirm();
        ASSERT_TRUE(RunUntil([&] { return platform::Http::instance().PendingCount() == 0; }));
        Step(5);
        for (const JsonValue& sent : Payloads(field.request))
            EXPECT_LE(Chars(sent.value(field.sentKey, std::string())), field.bound);
        PopUpManager::instance().releaseAllPopUp();
        Step(2);
    }
    // Well-formed text of the same fields does go out: the refusals above were the text's.
    EXPECT_EQ(Payloads("SetBrd").size(), 1u);
    EXPECT_EQ(Payloads("GetCooponReward").size(), 1u);
    EXPECT_TRUE(Payloads("ChgNkNm").empty()) << "ten characters are one too many for a nickname";
    const Field nick = Fields()[1];
    nick.type("Ab\xea\xb0\x80");
    nick.confirm();
    ASSERT_TRUE(RunUntil([] { return UserMain::instance().playerNickName() == "Ab\xea\xb0\x80"; }));
    ASSERT_EQ(Payloads("ChgNkNm").size(), 1u);
    EXPECT_EQ(Payloads("ChgNkNm")[0]["NickName"], "Ab\xea\xb0\x80");
}

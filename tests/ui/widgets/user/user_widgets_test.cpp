// The player icon (frame, portrait or special thumbnail, touch that ignores scrolling), the
// currency badge and the alchemy option widgets.
#include <memory>
#include <string>
#include <vector>

#include "player/records/AlchemyData.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/widgets/User_IconObj.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

using M = MoneyType;

class UserWidgets : public WidgetFixture {
protected:
    // The icon sits at (640, 400), where the touch tests aim, and gets one frame before use.
    User_IconObj* Make() {
        User_IconObj* icon = WidgetLayouts::Make<User_IconObj>(WidgetLayouts::UserIcon, nullptr, {640, 400, 0});
        EXPECT_NE(icon, nullptr);
        Frames(1);
        return icon;
    }
    static eng::Object* Anchor(eng::Vector3 world) {
        eng::Object* a = eng::Object::Create("Anchor");
        a->transform().setPosition(world);
        return a;
    }
    // One entry per callback call. The defaulted comparison lets a test compare whole lists, so
    // order and number of calls count too.
    struct Report {
        int32_t id;
        bool locked;
        bool pressed;
        bool operator==(const Report&) const = default;
    };
};

TEST_F(UserWidgets, FramesPortraitsAndSpecialThumbnails) {
    User_IconObj* icon = Make();
    icon->set_UserIcon(1, 0);
    EXPECT_EQ(SpriteOf(icon->object(), User_IconObj::kBorder), "Lobby_13");
    EXPECT_EQ(icon->assetTexName(), "unit_1");
    ASSERT_TRUE(Settle());
    // The portrait's sprite name is the table row's assetID divided by 10 as integers. It is
    // worked out from the table, so the test does not depend on a fixed asset number.
    EXPECT_EQ(SpriteOf(icon->object(), User_IconObj::kUserIcon),
              std::to_string(TableDataManager::instance().get_UnitTable(1)->assetID / 10));
    icon->Release_Asset();
    EXPECT_EQ(Refs("unit_1"), 0);

    icon->set_UserIcon(0, 3, 0.5f, false, nullptr);  // id 0 shows hero 1
    EXPECT_EQ(icon->m_TableID, 1);
    EXPECT_EQ(SpriteOf(icon->object(), User_IconObj::kBorder), "Lobby_13_3");
    // The scale argument applies to x and y only; z stays 1.
    EXPECT_EQ(icon->transform().localScale(), (eng::Vector3{0.5f, 0.5f, 1.f}));
    icon->Release_Asset();

    // Id 128 takes the special thumbnail: the portrait is hidden and no unit collection is
    // referenced, so no release is needed before the next fill. Id 127, just below, is an ordinary
    // portrait again and takes a reference on unit_1.
    icon->set_UserIcon(128, 0);
    EXPECT_EQ(SpriteOf(icon->object(), User_IconObj::kSpecial), "Lobby_16_128");
    EXPECT_EQ(SpriteOf(icon->object(), User_IconObj::kUserIcon), "<hidden>");
    EXPECT_EQ(Refs("unit_1"), 0);
    icon->set_UserIcon(127, 0);
    EXPECT_EQ(SpriteOf(icon->object(), User_IconObj::kSpecial), "<hidden>");
    EXPECT_EQ(Refs("unit_1"), 1);
    icon->Release_Asset();
    EXPECT_EQ(Refs("unit_1"), 0);
}

// The same icon is filled three times: with a callback, without one, and with one again. The last
// fill shows that the disabled state does not stick.
TEST_F(UserWidgets, AFillWithoutCallbackDisablesTheIconAndAFillWithOneEnablesItAgain) {
    User_IconObj* icon = Make();
    std::vector<Report> reports;
    auto note = [&](int32_t id, bool locked, bool pressed) { reports.push_back({id, locked, pressed}); };
    icon->set_UserIcon(5, 0, 1.f, true, note);
    eng::Input::instance().Tap({640, 400});
    Frames(2);
    // One tap gives two reports, first the press and then the release. The locked flag is handed
    // through from the fill.
    EXPECT_EQ(reports, (std::vector<Report>{{5, true, true}, {5, true, false}}));

    icon->Release_Asset();
    icon->set_UserIcon(6, 0);  // no callback: taps report nothing
    // Emptied so that the check below sees only what the fill without a callback produced.
    reports.clear();
    eng::Input::instance().Tap({640, 400});
    Frames(2);
    EXPECT_TRUE(reports.empty());

    icon->Release_Asset();
    icon->set_UserIcon(7, 0, 1.f, false, note);
    eng::Input::instance().Tap({640, 400});
    Frames(2);
    EXPECT_EQ(reports, (std::vector<Report>{{7, false, true}, {7, false, false}}));
    icon->Release_Asset();
}

TEST_F(UserWidgets, AFingerMustKeepMovingForMoreThanATenthOfASecondPastTheGraceToCancelTheTap) {
    // With frames of 0.05 s, three moving frames last 0.15 s and five last 0.25 s, so the two rows
    // lie on either side of the time at which the tap is cancelled.
    constexpr float dt = 0.05f;
    struct Case {
        int moveFrames;
        bool reported;
    };
    for (const Case& c : {Case{3, true}, Case{5, false}}) {  // 0.15 s and 0.25 s of moving
        SCOPED_TRACE(c.moveFrames);
        User_IconObj* icon = Make();
        int releases = 0;
        // Only releases are counted; a press report adds 0, so it cannot hide a cancelled tap.
        icon->set_UserIcon(5, 0, 1.f, false, [&](int32_t, bool, bool pressed) { releases += pressed ? 0 : 1; });
        eng::Input::instance().Press({640, 400});
        // Each step shifts the finger by one unit, so it is moving throughout. The frames run only
        // after all input is issued: one each for the press, the moves and the release make
        // moveFrames + 2.
        for (int i = 1; i <= c.moveFrames; ++i) eng::Input::instance().Move({640.f + float(i), 400});
        eng::Input::instance().Release({640.f + float(c.moveFrames), 400});
        Frames(c.moveFrames + 2, dt);
        EXPECT_EQ(releases, c.reported ? 1 : 0);
        icon->Release_Asset();
        eng::Object::DestroyImmediate(icon->object());
    }
}

TEST_F(UserWidgets, TheCurrencyBadgeRewritesOnlyWhatChanged) {
    // This layout carries the marker text "laid-out", so a label that the badge did not write can
    // be told from one that it did.
    tk::Layouts::Register(std::string(WidgetLayouts::UserPoint), [] {
        eng::Object* root = eng::Object::Create("UserPointObj");
        tk::Layouts::SpriteNode(root, UserPointObj::kIcon, "laid-out");
        tk::Layouts::Label(root, UserPointObj::kCount, {}, "laid-out");
        root->AddComponent<UserPointObj>();
        return root;
    });
    UserPointObj* badge = WidgetLayouts::Make<UserPointObj>(WidgetLayouts::UserPoint, nullptr, {});
    ASSERT_NE(badge, nullptr);
    // A first count of 0 writes nothing to the label, so the marker stays, while the icon is set
    // all the same.
    badge->set_MoneyType(M::Gold, 0);
    EXPECT_EQ(SpriteOf(badge->object(), UserPointObj::kIcon), "CommonIcon_12");
    EXPECT_EQ(TextOf(badge->object(), UserPointObj::kCount), "laid-out");
    // 9,000,000,000 is beyond 32 bits and must be shown in full.
    badge->set_MoneyType(M::Gold, 9'000'000'000LL);
    EXPECT_EQ(TextOf(badge->object(), UserPointObj::kCount), "9000000000");
    // Type None hides the whole badge object, and the next real type has to show it again.
    badge->set_MoneyType(M::None, 5);
    EXPECT_FALSE(badge->object()->activeSelf());
    badge->set_MoneyType(M::Cash, 9'000'000'000LL);
    EXPECT_TRUE(badge->object()->activeSelf());
    EXPECT_EQ(SpriteOf(badge->object(), UserPointObj::kIcon), "CommonIcon_10");
}

TEST_F(UserWidgets, OptionLinesAndTheirTooltipsArePlacedBesideTheirAnchors) {
    TextData::AlchemyUIText.set(14, "STR");
    TextData::AlchemyUIText.set(42, "Damage to {0}");
    TextData::TribeTypeText.set(2, "Men");
    // The stone carries two options with their values, STR_UP 12 and MAN_ADD_DAMAGE 7. It is
    // stored under key 4, the id by which the popup items below refer to it.
    auto stone = std::make_shared<AlchemyData>(3, int32_t(AlchemyOption::STR_UP), 12, int32_t(AlchemyOption::MAN_ADD_DAMAGE), 7);
    UserMain::instance().GetBagAlchemyDic().set(4, stone);

    AlchemyOptionInfo* line = WidgetLayouts::Make<AlchemyOptionInfo>(WidgetLayouts::AlchemyOptionLine, nullptr, {});
    ASSERT_NE(line, nullptr);
    // Index 1 picks the second option. Its text template takes the tribe name, giving "Damage to
    // Men", and the value shown is 7.
    line->SetInfo(*stone, 1);
    EXPECT_EQ(line->TxtOptionName.get()->text(), "Damage to Men");
    EXPECT_EQ(SpriteOf(line->object(), AlchemyOptionInfo::kIcon), "Alchemy_option_1");
    EXPECT_EQ(line->TxtOptionValue.get()->text(), "7");

    AlchemyOptionPopupInfo* option = WidgetLayouts::Make<AlchemyOptionPopupInfo>(WidgetLayouts::AlchemyOptionPopup, nullptr, {});
    ASSERT_NE(option, nullptr);
    option->SetInfo(AlchemyOption::STR_UP, Anchor({-2100, 10, 0}));
    EXPECT_EQ(option->TxtOption.get()->text(), "STR");
    // From the anchor at (-2100, 10) the panel goes 31 to the left and 120 up. For the anchor at
    // -1900 it is placed by its width instead, so that its right edge ends 50 left of the anchor.
    EXPECT_EQ(option->transform().position(), (eng::Vector3{-2131, 130, -1100}));
    option->SetPosition(Anchor({-1900, 10, 0}));
    EXPECT_EQ(option->transform().position(), (eng::Vector3{-1950 - option->wid, 130, -1100}));

    AlchemyPopupInfo* popup = WidgetLayouts::Make<AlchemyPopupInfo>(WidgetLayouts::AlchemyPopup, nullptr, {});
    ASSERT_NE(popup, nullptr);
    popup->SetInfo(GetItemData(M::Alchemy, 4, 1, -1), Anchor({-2100, -60, 0}));
    // Here the anchor's height matters too. At y -60 the lower edge is 45 below the anchor, hence
    // -105 + hei; at y 0 in the next call the top is 45 above it, hence 45. In x the popup starts
    // 50 right of the first anchor and ends 50 left of the second.
    EXPECT_EQ(popup->transform().position(), (eng::Vector3{-2050, -105 + popup->hei, -1105}));
    EXPECT_EQ(popup->AlchemyOptionInfoList[0].get()->TxtOptionName.get()->text(), "STR");
    popup->SetInfo(GetItemData(M::Alchemy, 4, 1, -1), Anchor({-1900, 0, 0}));
    EXPECT_EQ(popup->transform().position(), (eng::Vector3{-1950 - popup->wid, 45, -1105}));
    // A stone the player does not hold leaves the tooltip where it was.
    popup->SetInfo(GetItemData(M::Alchemy, 99, 1, -1), Anchor({-2100, -60, 0}));
    EXPECT_EQ(popup->transform().position(), (eng::Vector3{-1950 - popup->wid, 45, -1105}));
}

}  // namespace

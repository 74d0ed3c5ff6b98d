// Control names of play scripts looked up on a small interface of its own, under a GUI camera of
// one world unit a pixel centred on the 1280 x 800 screen: what each naming rule finds, and why a
// control that cannot be tapped is refused.
#include <gtest/gtest.h>

#include <string>

#include "ControlFinder.h"
#include "PixelGui.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"

namespace {

class ControlNames : public ::testing::Test {
public:
    void SetUp() override {
        eng::Object* root = PixelGuiScene();
        eng::Object* list = tk::Layouts::Node(root, "List", {-300.f, 0.f, 0.f});
        for (int i = 0; i < 3; ++i) rows[i] = tk::Layouts::Button(list, "Row", {0.f, 100.f - 50.f * float(i), 0.f}, 80.f, 40.f);
        panelOk = tk::Layouts::Button(tk::Layouts::Node(root, "Panel", {0.f, -100.f, 0.f}), "Ok", {}, 80.f, 40.f);
        otherOk = tk::Layouts::Button(tk::Layouts::Node(root, "Other", {200.f, -100.f, 0.f}), "Ok", {}, 80.f, 40.f);
        tk::Layouts::Button(root, "Hidden", {0.f, 200.f, 0.f}, 80.f, 40.f)->SetActive(false);
        tk::Layouts::Button(root, "Far", {5000.f, 0.f, 0.f}, 80.f, 40.f);
        // The nearer (lower z) of two items on one spot takes the tap.
        tk::Layouts::Button(root, "Under", {300.f, 0.f, 0.f}, 80.f, 40.f);
        tk::Layouts::Button(root, "Over", {300.f, 0.f, -1.f}, 80.f, 40.f);
        // A portrait whose touch is its child "Collider".
        icon = tk::Layouts::Node(root, "Icon", {-100.f, 300.f, 0.f});
        iconTouch = tk::Layouts::Button(icon, "Collider", {}, 60.f, 60.f);
        caption = tk::Layouts::Label(root, "Caption", {0.f, 350.f, 0.f}, "Hello");
    }
    void TearDown() override {
        eng::Input::instance().setEnabled(true);
        eng::Engine::instance().Reset();
    }
    static clientdriver::FoundControl Find(const std::string& text,
                                           clientdriver::ControlKind kind = clientdriver::ControlKind::Touch) {
        clientdriver::ControlName name;
        std::string error;
        EXPECT_TRUE(clientdriver::ParseControlName(text, name, error)) << error;
        return clientdriver::FindControl(name, kind, clientdriver::Where::Anywhere);
    }
    eng::Object* rows[3] = {};
    eng::Object* panelOk = nullptr;
    eng::Object* otherOk = nullptr;
    eng::Object* icon = nullptr;
    eng::Object* iconTouch = nullptr;
    eng::Object* caption = nullptr;
};

}  // namespace

TEST_F(ControlNames, EachRuleFindsItsControlOrSaysWhyNot) {
    struct Case {
        const char* name;
        eng::Object* ControlNames::*found;  // the control, or null with a problem
        int row;                            // with `rows`: which one
        std::string problem;
    };
    const Case cases[] = {
        {"Panel/Ok", &ControlNames::panelOk, 0, ""},
        {"Root/Other/Ok", &ControlNames::otherOk, 0, ""},
        // An ancestor further up narrows as well.
        {"Root/Ok", nullptr, 0, "several: Panel/Ok, Other/Ok"},
        {"Ok", nullptr, 0, "several: Panel/Ok, Other/Ok"},
        {"Row", nullptr, 0, "several: List/Row, List/Row, List/Row"},
        {"Row#2", nullptr, 2, ""},
        {"Row#1", nullptr, 1, ""},
        {"Row#4", nullptr, 0, "row 4 asked, 3 shown"},
        {"Missing|Panel/Ok", &ControlNames::panelOk, 0, ""},
        {"Panel/Ok|Other/Ok", &ControlNames::panelOk, 0, ""},
        {"Hidden|Missing", nullptr, 0, "hidden"},
        {"Missing", nullptr, 0, "no such control"},
        {"Other/Row", nullptr, 0, "no such control"},
        {"Far", nullptr, 0, "outside the view"},
        {"Under", nullptr, 0, "covered by Root/Over"},
        {"Over", nullptr, 0, ""},
        {"Icon", &ControlNames::icon, 0, ""},
        // A text is no control for a tap.
        {"Caption", nullptr, 0, "no such control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const clientdriver::FoundControl f = Find(c.name);
        EXPECT_EQ(f.problem, c.problem);
        if (c.found) {
            EXPECT_EQ(f.object, this->*c.found);
        }
        if (c.row) {
            EXPECT_EQ(f.object, rows[c.row - 1]);
        }
    }
    // The tap goes to the centre of the touch item: the portrait's child.
    const clientdriver::FoundControl portrait = Find("Icon");
    ASSERT_TRUE(portrait.touch);
    EXPECT_EQ(portrait.touch->object(), iconTouch);
    EXPECT_FLOAT_EQ(portrait.screen.x, 540.f);
    EXPECT_FLOAT_EQ(portrait.screen.y, 700.f);
    EXPECT_EQ(tk::UIInput::ItemAt(portrait.screen), portrait.touch);

    const clientdriver::FoundControl text = Find("Caption", clientdriver::ControlKind::Text);
    EXPECT_EQ(text.problem, "");
    EXPECT_EQ(text.object, caption);

    eng::Input::instance().setEnabled(false);
    EXPECT_EQ(Find("Panel/Ok").problem, "input off");
    EXPECT_NE(clientdriver::DescribeScreen().find("input off; top screen none; popup none"), std::string::npos);
}

TEST(ControlNameText, MalformedNamesAreRefused) {
    for (const char* bad : {"a|", "|a", "a//b", "/a", "x#0", "x#", "x#2b", "a/"}) {
        SCOPED_TRACE(bad);
        clientdriver::ControlName name;
        std::string error;
        EXPECT_FALSE(clientdriver::ParseControlName(bad, name, error));
        EXPECT_FALSE(error.empty());
    }
    clientdriver::ControlName name;
    std::string error;
    ASSERT_TRUE(clientdriver::ParseControlName("List/Row#3|Ok", name, error)) << error;
    ASSERT_EQ(name.choices.size(), 2u);
    EXPECT_EQ(name.choices[0].path, (std::vector<std::string>{"List", "Row"}));
    EXPECT_EQ(name.choices[0].nth, 3);
    EXPECT_EQ(name.choices[1].path, std::vector<std::string>{"Ok"});
}

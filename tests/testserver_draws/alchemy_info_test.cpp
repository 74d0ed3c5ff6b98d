// The alchemy draw's information panel from the draw screen's info button: a row per grade-1
// option group with its first option's range at the six grades and its icons placed by their
// count, the tooltip while an icon is held, a probability row per grade key, the two tabs.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AlchemyHarness.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/UIManager.h"
#include "ui/widgets/User_IconObj.h"

namespace {

class AlchemyInfo : public AlchemyE2E {
protected:
    void EditTable(int id, const std::function<void(nlohmann::json&)>& edit) {
        const auto path = data / "tables" / ("table_" + std::to_string(id) + ".json");
        nlohmann::json table = nlohmann::json::parse(ReadFile(path));
        edit(table["Value"]);
        std::ofstream(path) << table.dump();
    }
    static UI_AlchemyGachaProductInfo* Panel() {
        UIBase* top = UI().NowUiBase();
        eng::Object* o = top ? top->object()->Find("UI_AlchemyGachaProductInfo") : nullptr;
        return o ? o->GetComponent<UI_AlchemyGachaProductInfo>() : nullptr;
    }
    static std::string Text(const eng::Ref<tk::TextMesh>& t) { return t ? t->text() : "?"; }
};

TEST_F(AlchemyInfo, EachGroupShowsItsFirstOptionsRangesAndItsIconsByTheirCount) {
    // The fixture's four grade-1 masks, the second widened to five options (4 to 8); table 62
    // with six grades.
    EditTable(53, [](nlohmann::json& rows) {
        for (auto& r : rows)
            if (r[0] == 1 && r[1] == 56) r[1] = 248;
    });
    EditTable(62, [](nlohmann::json& rows) { rows.push_back(nlohmann::json::parse(R"([{"6": {"2": 12.5, "79": 0.5}}])")); });
    LogInForDraws();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(TapPart("GachaObj/BtnDrawInfo"));
    Step(2);
    UI_AlchemyGachaProductInfo* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Text(panel->TxtTitle), TextData::AlchemyUIText.get(40));
    EXPECT_TRUE(panel->TabEffectObj->activeInHierarchy());
    EXPECT_FALSE(panel->TabProbabilityObj->activeInHierarchy());

    std::vector<AlchemyGachaProductInfoItem*> rows = panel->rows();
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<size_t> counts = {3, 5, 4, 3};
    const std::vector<float> ys = {-74.f, -41.f, -74.f, -74.f};
    for (size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rows[r]->optionGroupInfo.size(), counts[r]);
        EXPECT_FLOAT_EQ(rows[r]->OptionListPos->transform().localPosition().y, ys[r]);
        for (size_t i = 0; i < AlchemyGachaProductInfoItem::kIcons; ++i)
            EXPECT_EQ(rows[r]->OptionBtns[i]->object()->activeSelf(), i < counts[r]) << i;
        EXPECT_EQ(rows[r]->ImgOptionList[0]->spriteName(), "Alchemy_option_" + std::to_string(int(rows[r]->optionGroupInfo[0])));
        for (int g = 0; g < 6; ++g) EXPECT_EQ(Text(rows[r]->TxtGradeList[size_t(g)]), TextData::AlchemyUIText.get(g));
    }
    // The first group is option 1's: the fixture's 5 to 15 at grade 1, 10 to 30 at grade 2.
    EXPECT_EQ(Text(rows[0]->TxtMinList[0]), "5");
    EXPECT_EQ(Text(rows[0]->TxtMaxList[0]), "15");
    EXPECT_EQ(Text(rows[0]->TxtMinList[1]), "10");
    EXPECT_EQ(Text(rows[0]->TxtMaxList[1]), "30");

    // Held, an icon shows its option; let go, the tooltip goes.
    eng::Object* icon = rows[1]->OptionBtns[4]->object();
    tk::GUICamera* cam = tk::GUICamera::Main();
    ASSERT_NE(cam, nullptr);
    const eng::Vector2 at = cam->WorldToScreenPoint(icon->transform().position());
    eng::Input::instance().Press(at);
    Step(2);
    AlchemyOptionPopupInfo* tip = eng::FindObjectOfType<AlchemyOptionPopupInfo>(true);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->object()->activeSelf());
    eng::Input::instance().Release(at);
    Step(2);
    EXPECT_FALSE(tip->object()->activeSelf());

    // The effect tab while shown: nothing; the probability tab: six rows in key order.
    ASSERT_TRUE(Tap(panel->BtnEffect->object()));
    EXPECT_TRUE(panel->TabEffectObj->activeInHierarchy());
    EXPECT_EQ(panel->ImgBtnTabEffectBg->spriteName(), "CommonButton_nOn");
    ASSERT_TRUE(Tap(panel->BtnProbability->object()));
    EXPECT_FALSE(panel->TabEffectObj->activeInHierarchy());
    EXPECT_TRUE(panel->TabProbabilityObj->activeInHierarchy());
    EXPECT_EQ(panel->ImgBtnTabProbabilityBg->spriteName(), "CommonButton_nOn");
    std::vector<AlchemyGachaProbabilityItem*> chances = panel->probabilityRows();
    ASSERT_EQ(chances.size(), 6u);
    for (size_t g = 0; g < chances.size(); ++g) EXPECT_EQ(Text(chances[g]->TxtGrade), TextData::AlchemyUIText.get(int(g)));
    EXPECT_EQ(Text(chances[0]->TxtPowderProbability), "0.4%");
    EXPECT_EQ(Text(chances[0]->TxtDiaProbability), "0.6%");
    EXPECT_EQ(Text(chances[5]->TxtDiaProbability), "12.5%");
    ASSERT_TRUE(Tap(panel->BtnProbability->object()));
    EXPECT_TRUE(panel->TabProbabilityObj->activeInHierarchy());
    ASSERT_TRUE(Tap(panel->BtnExit->object()));
    Step(2);
    EXPECT_EQ(Panel(), nullptr);
}

}  // namespace

#pragma once
// The alchemy draw's information panel: on its effect tab one row per option group of the option
// value table (the grade-1 masks), with the first option's range at grades 1 to 6 and the group's
// option icons (a press shows the option's tooltip); on its probability tab one row per stone grade
// with its chance in the powder and in the diamond draw. The draw screen makes it as a child of
// itself; its exit button destroys it. It reads two reference tables and sends nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "data/rows/AlchemyOption.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
class ScrollArea;
}  // namespace tk
class CustomGrid;
class AlchemyProbabilityData;

class AlchemyGachaProductInfoItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GachaUI/AlchemyGachaProductInfoItem";
    static constexpr int kGrades = 6;
    static constexpr int kIcons = 12;
    static constexpr float kIconLineGap = 33.f;

    void SetData(bool flag, const std::vector<AlchemyOption>& group);
    void OnClick_Down(int index);
    void OnClick_Release();

    std::vector<AlchemyOption> optionGroupInfo;
    int32_t forMax = kGrades;
    int32_t startGrade = 1;
    const std::array<float, 3> acmOptionListPos = {-74.f, -41.f, -8.f};

    std::array<eng::Ref<tk::TextMesh>, kGrades> TxtGradeList, TxtMinList, TxtMaxList;
    eng::Ref<eng::Object> OptionListPos;
    std::array<eng::Ref<tk::Sprite>, kIcons> ImgOptionList;
    std::array<eng::Ref<tk::TouchItem>, kIcons> OptionBtns;

private:
    void Bind();
    bool m_bound = false;
};

class AlchemyGachaProbabilityItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GachaUI/AlchemyGachaProbabilityItem";
    void SetData(const AlchemyProbabilityData& data);
    eng::Ref<tk::TextMesh> TxtGrade, TxtPowderProbability, TxtDiaProbability;
};

class UI_AlchemyGachaProductInfo : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GachaUI/UI_AlchemyGachaProductInfo";
    static constexpr int kSubTitles = 2;

    void SetData();
    void SetViewGrid();
    void MakeItem(bool flag, const std::vector<AlchemyOption>& group);
    void MakeProbabilityItem(const AlchemyProbabilityData& data);
    void OnClick_Effect();
    void OnClick_Probability();
    void OnClick_Exit();

    bool isEffectInfo = true;
    std::vector<AlchemyGachaProductInfoItem*> rows() const;
    std::vector<AlchemyGachaProbabilityItem*> probabilityRows() const;

    eng::Ref<eng::Object> TabEffectObj, TabProbabilityObj;
    eng::Ref<tk::TextMesh> TxtTitle;
    std::vector<eng::Ref<tk::TextMesh>> TxtSubTitles, TxtProbabilitySubTitles;
    eng::Ref<tk::TouchItem> BtnExit, BtnEffect, BtnProbability;
    eng::Ref<tk::Sprite> ImgBtnTabEffectBg, ImgBtnTabProbabilityBg;
    eng::Ref<tk::TextMesh> BtnTxtEffect, BtnTxtProbability;
    eng::Ref<tk::ScrollArea> AcmScrollObj, ProbabilityScrollObj;
    eng::Ref<CustomGrid> AcmGrid, ProbabilityGrid;

private:
    void Bind();
};

void RegisterAlchemyGachaProductInfoLayouts();

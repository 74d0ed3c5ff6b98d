#pragma once
// The alchemy draw (screen 106): four draws of alchemy stones, one or ten for alchemy powder or
// for diamonds. The screen checks the bag's room and the currency, asks before the diamond
// ten-draw only, sends 722 and files the reply's stones in the bag; they come as face-down cards
// that fly into place one after another and turn over one by one or all at once. From the result
// the same draw can be made again (a ten-draw 10 % cheaper) or the draw view shown again. The
// diamond prices take the sale live when the screen first came in; the rate-up banner follows its
// constant while the screen is up. The info button opens the draw information panel over it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/MoneyType.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class AlchemyData;
class Item_IconObj;

class AlchemyGachaItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GachaUI/AlchemyGachaItem";
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kEffectSeconds = 1.f;

    void Awake() override;
    void Start() override;

    void SetData(const std::shared_ptr<AlchemyData>& stone, std::function<void()> openDel);
    void SetClickEnabe(bool on);
    void OnClick_Open();
    void OnClick_AllOpen();
    bool faceDown() const;
    bool touchable() const;

    int32_t alchemyGrade = 0;
    int32_t openEffIdx = -1;
    std::function<void()> openDel;
    std::shared_ptr<AlchemyData> stone;

    eng::Ref<eng::Object> OptionRotObj, OpenCoverObj, BoxCollObj, GoldOpenEffObj, GoldOpenCoverEffObj;
    std::array<eng::Ref<eng::Object>, 2> OpenEffList;
    eng::Ref<Item_IconObj> ItemIconObj;
    eng::Ref<tk::TextMesh> TxtName;
    eng::Ref<tk::TouchItem> BtnOpen;
    eng::Ref<tk::Sprite> ImgBg, ImgCover;

private:
    void Turn();
    void SetOpenEff();
    void OpenBack();
    void OpenEnd();
    bool m_turning = false;
};

class UI_AlchemyGacha : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::AlchemyGacha;
    enum class BtnType : int32_t { None = -1, BtnAcmPwd1 = 0, BtnAcmPwd10 = 1, BtnDia1 = 2, BtnDia10 = 3 };
    static constexpr std::array<MoneyType, 4> kCurrency = {MoneyType::AlchemyPowder, MoneyType::AlchemyPowder,
                                                           MoneyType::GoBell, MoneyType::GoBell};
    static constexpr std::array<int32_t, 4> kCount = {1, 10, 1, 10};
    static constexpr std::array<const char*, 4> kButtons = {"GachaObj/BtnAcmPwd1", "GachaObj/BtnAcmPwd10", "GachaObj/BtnDia1",
                                                            "GachaObj/BtnDia10"};
    static constexpr int kSlots = 10;
    static constexpr float kFlySeconds = 0.7f;
    static constexpr float kFlyGap = 0.2f;
    static constexpr float kBannerSeconds = 0.5f;
    static std::function<void(std::string_view line)> onTrace;

    void Awake() override;
    void Update() override;
    void BringIn() override;
    void Save_UI() override;
    void Load_UI() override {}

    void OnClick_Btn(int index);
    void SetReGachaBtn();
    void CheckUsePoint();
    void ReceiveGacha(const JsonValue& reply);
    void MakeGachaItem(const std::shared_ptr<AlchemyData>& stone, int i);
    void AnimationEnd();
    void OnClick_Open();
    void OnClick_AllOpen();
    void OnClick_ReGacha();
    void ReGacha();
    void OnClick_Ok();
    void OnClick_DrawInfo();
    void SetGachaView(bool gacha);
    void SetResultOkBtnView(bool ok);

    // The re-draw price of a ten-draw: 10 % off, rounded up in single precision.
    static int32_t ReDrawPrice(int32_t price);

    std::array<int32_t, 4> PriceLst{};
    int32_t btnType = -1;
    int32_t buyPrice = 0;
    MoneyType useMoneyType = MoneyType::AlchemyPowder;
    int32_t drawCnt = 1;
    int32_t reGacha = 1;
    int32_t maxItemCnt = 0;
    int32_t openItemCnt = 0;
    std::vector<eng::Ref<AlchemyGachaItem>> gachaItemList;
    std::array<eng::Ref<eng::Object>, 2> dic_evtIconObj;
    bool UpEvntOn = false;
    float UpdateTimer = 0.f;

    eng::Ref<eng::Object> GachaObj, ResultObj, ItemsParent, PerUpEvntObj, TenPerSaleObj, IconReGachaAcmPowder, IconReGachaDia;
    std::array<eng::Ref<tk::TouchItem>, 4> Btns;
    std::array<eng::Ref<tk::TextMesh>, 4> TxtPriceList;
    std::vector<eng::Ref<eng::Object>> AcmGachaItemPos;
    eng::Ref<tk::TextMesh> TxtAcmPowderDrawTitle, TxtAcmPowderDrawGrade, TxtDiaDrawTitle, TxtDiaDrawGrade, TxtReGachaPrice,
        TxtDrawInfo, PerUpText;
    eng::Ref<tk::TouchItem> BtnOk, BtnAllOpen, BtnReGacha, BtnDrawInfo;
    eng::Ref<tk::Sprite> ImgTextReGacha;

private:
    static void Trace(std::string_view line);
    void ResultGoInven(bool yes);
    void ResultPopupGacha(bool yes);
    void Send();
    void Badge(int key, int slot);
    void ClearCards();
};

void RegisterAlchemyGachaLayouts();

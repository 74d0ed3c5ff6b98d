// The two reward rows: the reward popup and the app-update reward notice.
#include <any>
#include <string>

#include "data/text/TextData.h"
#include "engine/Application.h"
#include "net/URLData.h"
#include "player/account/UserMain.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/Item_IconObj.h"

using ui::Find;
using ui::Show;

namespace {

constexpr int kMainTextWidth = 560;

void ReplaceButtonSprite(tk::TouchItem* button, const std::string& sprite) {
    // An empty name keeps the sprite from the layout. The search starts at the button's first
    // child, so a button without children is left alone.
    if (!button || sprite.empty() || button->object()->childCount() == 0) return;
    if (auto* s = button->object()->GetChild(0)->GetComponentInChildren<tk::Sprite>(true)) s->setSpriteName(sprite);
}

Item_IconObj* MakeIcon(eng::Object* anchor, float x) {
    return UIManager::instance().MakeItemIconObj(anchor, {x, 0.f, 0.f});
}

// Icons that are already gone are skipped. Clearing the list makes a second call harmless, since
// nothing is left to release.
void ReleaseIcons(std::vector<eng::Ref<Item_IconObj>>& icons) {
    for (const auto& r : icons)
        if (Item_IconObj* icon = r.get()) icon->Release();
    icons.clear();
}

}  // namespace

// Centre of slot i in a row of n slots of width w, with the row centred on 0. For w = 100 and n =
// 3 the slots lie at -100, 0 and 100; for n = 2 at -50 and 50.
float RewardRowX(float w, int i, int n) { return w * float(i) + w / 2.f - w * float(n) / 2.f; }

// ---- the reward popup ----

void RewardPopControl::Bind() {
    // Has to run before the rest of initPopUp(), which works on these parts.
    eng::Object* root = object();
    m_AddSkinIcon = ui::Node(root, "rewardTr/AddSkinIcon");
    btn_OK = Find<tk::TouchItem>(root, "btn_OK");
    btn_Yes = Find<tk::TouchItem>(root, "btn_Yes");
    btn_No = Find<tk::TouchItem>(root, "btn_No");
    mainText = Find<TextLabel>(root, "mainText");
    titleObj = ui::Node(root, "titleObj");
    titleText = Find<tk::TextMesh>(root, "titleObj/titleText");
    backImgSliceSp = Find<tk::SlicedSprite>(root, "Back");
    rewardTr = ui::Node(root, "rewardTr");
    BtnTextSprite = Find<tk::Sprite>(root, "BtnTextSprite");
}

void RewardPopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    Bind();
    // The namespace is spelled out because plain Bind here means this class's own method.
    ui::Bind(btn_OK.get(), static_cast<PopupControl*>(this), &PopupControl::TouchOkButton);
    ui::Bind(btn_Yes.get(), static_cast<PopupControl*>(this), &PopupControl::TouchYesButton);
    ui::Bind(btn_No.get(), static_cast<PopupControl*>(this), &PopupControl::TouchNoButton);

    m_bElbaReward = false;
    PopupType type = PopupType::None;
    if (m_pPopupData) {
        // Only an int32_t equal to 1 marks a relay-tower reward; another type or number leaves the
        // flag off.
        if (const int32_t* mark = std::any_cast<int32_t>(&m_pPopupData->popupObj())) m_bElbaReward = *mark == 1;
        type = m_pPopupData->type();
    }
    // A notice shows OK alone and a choice shows yes and no. With any other type, or no record at
    // all, the three stay hidden.
    if (btn_OK) Show(btn_OK->object(), type == PopupType::Notice);
    if (btn_Yes) Show(btn_Yes->object(), type == PopupType::Choise);
    if (btn_No) Show(btn_No->object(), type == PopupType::Choise);
    if (m_pPopupData) {
        ReplaceButtonSprite(btn_OK.get(), m_pPopupData->OkImgName());
        ReplaceButtonSprite(btn_Yes.get(), m_pPopupData->YesImgName());
        ReplaceButtonSprite(btn_No.get(), m_pPopupData->NoImgName());
        // Without a title the title object stays as the layout has it.
        if (!m_pPopupData->title().empty()) {
            if (tk::TextMesh* t = titleText.get()) t->setText(m_pPopupData->title());
            Show(titleObj.get(), true);
        }
    }

    // The rewards come from the manager, not from the popup's record, so its list must be filled
    // before the popup opens.
    const std::vector<GetItemData>& rewards = PopUpManager::instance().rewardItemList();
    const int n = int(rewards.size());
    for (int i = 0; i < n; ++i) {
        Item_IconObj* icon = MakeIcon(rewardTr.get(), RewardRowX(m_fItemWid, i, n));
        // Positions are worked out from the full count, so an icon that could not be made leaves
        // its slot empty and the others do not move up.
        if (!icon) continue;
        icon->set_IconData(rewards[size_t(i)].itemIconType(), rewards[size_t(i)].itemID());
        icon->set_HaveNum(rewards[size_t(i)].itemCount());
        m_ItemList.emplace_back(icon);
    }

    // The skin bonus of a relay-tower reward shows apart: base coins, a plus mark, the bonus.
    if (m_bElbaReward) {
        Item_IconObj* redCoins = nullptr;
        // Only the first red coin icon is split; later ones keep their count.
        for (const auto& r : m_ItemList)
            if (Item_IconObj* icon = r.get(); icon && icon->type() == MoneyType::RedCo) {
                redCoins = icon;
                break;
            }
        const int32_t bonus = UserMain::instance().get_SkinPlusRedCoin();
        if (redCoins && bonus > 0) {
            // The reward's count already includes the bonus, so it is taken off here and shown
            // again on its own: 120 with a bonus of 20 becomes 100, plus, 20.
            redCoins->set_HaveNum(redCoins->have() - bonus);
            Show(m_AddSkinIcon.get(), true);
            // The plus mark and the bonus take two more slots, so the whole row is centred anew.
            // One reward of width 100 moves from 0 to -100, with the plus at 0 and the bonus at
            // 100.
            const int slots = n + 2;
            for (int i = 0; i < int(m_ItemList.size()); ++i)
                if (Item_IconObj* icon = m_ItemList[size_t(i)].get())
                    icon->transform().setLocalPosition({RewardRowX(m_fItemWid, i, slots), 0.f, 0.f});
            if (eng::Object* plus = m_AddSkinIcon.get()) {
                // Only the depth of the mark is kept from the layout; x and y follow the row.
                eng::Vector3 p = plus->transform().localPosition();
                plus->transform().setLocalPosition({RewardRowX(m_fItemWid, n, slots), 0.f, p.z});
            }
            if (Item_IconObj* extra = MakeIcon(rewardTr.get(), RewardRowX(m_fItemWid, n + 1, slots))) {
                extra->set_IconData(MoneyType::RedCo, 0);
                extra->set_HaveNum(bonus);
                // Added to the list so that Release() lets go of it with the rest, and only after
                // the loop above, which must not move it.
                m_ItemList.emplace_back(extra);
            }
        }
    }

    if (TextLabel* text = mainText.get()) {
        text->maxWidth = kMainTextWidth;
        text->setText(m_pPopupData ? m_pPopupData->subtext() : std::string());
    }
    BringIn();
}

void RewardPopControl::Release() {
    // The popup releases the icons itself, before the base class releases the popup they hang
    // under.
    ReleaseIcons(m_ItemList);
    PopupControl::Release();
}

// ---- the app-update reward notice ----

void UpEventPopUp::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    btn_Yes = Find<tk::TouchItem>(root, "btn_Yes");
    btn_No = Find<tk::TouchItem>(root, "btn_No");
    mainText = Find<TextLabel>(root, "mainText");
    titleText = Find<TextReSize>(root, "titleText");
    rewardTr = ui::Node(root, "rewardTr");
    BtnTextSprite = Find<tk::Sprite>(root, "BtnTextSprite");
    ui::Bind(btn_Yes.get(), this, &UpEventPopUp::TouchUpButton);
    ui::Bind(btn_No.get(), static_cast<PopupControl*>(this), &PopupControl::TouchNoButton);

    // Unlike the reward popup, this one reads its rewards from the user's own list, which must be
    // filled by now.
    const std::vector<EventRewardData>& rewards = UserMain::instance().m_upEvtRewardList;
    const int n = int(rewards.size());
    for (int i = 0; i < n; ++i) {
        Item_IconObj* icon = MakeIcon(rewardTr.get(), RewardRowX(m_fItemWid, i, n));
        if (!icon) continue;
        icon->transform().setLocalScale(eng::Vector3::one());
        const EventRewardData& r = rewards[size_t(i)];
        // The type arrives as a plain number and is cast without a check, so its values have to
        // match MoneyType.
        icon->set_IconData(static_cast<MoneyType>(r.ItTp), r.ItIdx);
        icon->set_HaveNum(r.ItNum);
        m_ItemList.emplace_back(icon);
    }
    if (TextReSize* t = titleText.get()) t->setText(TextData::EventUIText.get(16));
    if (TextLabel* t = mainText.get()) t->setText(TextData::EventUIText.get(17));
    BringIn();
}

// Opens the store page and sends no answer, so the notice is still there when the player comes
// back; the no button is the one that answers.
void UpEventPopUp::TouchUpButton() { eng::Application::OpenURL(URLData::MarketURL); }

void UpEventPopUp::Release() {
    ReleaseIcons(m_ItemList);
    PopupControl::Release();
}

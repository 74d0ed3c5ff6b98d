// The hero gacha's layout: the book in the middle, the gauge under it, the draw buttons along the
// bottom, the premium and information buttons and the countdowns around; the mask with the card
// parent, OK and re-draw in front of everything while a draw is presented.
#include <string>

#include "data/MoneyType.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "shop/gacha/screens/UI_Gacha.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using tk::Layouts;

// The value is used as an index into UserPointSpriteName, and anything past the end of that table
// gives an empty name instead of an out-of-range read. A negative value is covered by the same
// test, because the cast to size_t turns it into a huge number.
std::string CurrencySprite(MoneyType type) {
    const size_t i = size_t(type);
    return i < TextData::UserPointSpriteName.size() ? TextData::UserPointSpriteName[i] : std::string();
}

// The child names are the same under each draw button, so one piece of lookup code can fill any of
// the four ButtonParts. Child positions are relative to the button: with a height of 150 the face
// runs from 75 to -75, which puts the caption at 48 near the top, the price in the middle and the
// time at -45.
void DrawButton(eng::Object* parent, const char* name, eng::Vector3 at, const char* back, MoneyType currency) {
    eng::Object* b = Layouts::Button(parent, name, at, 200.f, 150.f, back);
    Layouts::Caption(b, "Caption", {0.f, 48.f, -1.f});
    Layouts::SpriteNode(b, "PriceIcon", CurrencySprite(currency), {-50.f, 5.f, -1.f}, 32, 32);
    Layouts::Caption(b, "PriceText", {10.f, 5.f, -1.f});
    Layouts::Caption(b, "TimeText", {0.f, -45.f, -1.f});
}

eng::Object* Build() {
    eng::Object* root = eng::Object::Create("UI_Gacha");
    Layouts::SpriteNode(root, "Back", "Gacha_Back", {0.f, -40.f, 5.f}, 1280, 720);

    eng::Object* book = Layouts::SpriteNode(root, "Book", "Gacha_Book", {0.f, 30.f, 1.f}, 360, 240);
    auto* anim = book->AddComponent<eng::Animation>();
    static constexpr const char* kClips[] = {"Action", "Idle", "Book_open_R", "Book_open_L", "Book_idle_R", "Book_idle_L"};
    static constexpr float kLengths[] = {1.2f, 2.f, 0.8f, 0.8f, 2.f, 2.f};
    // The name and length arrays are read in step, so an entry added to one needs its partner in
    // the other and a higher loop bound. Index 1 (Idle) and indexes 4 and 5 (the two Book_idle
    // clips) loop; Action and the two Book_open clips play once. Inserting a clip in the middle
    // would shift which ones loop.
    for (int i = 0; i < 6; ++i) anim->AddClip(kClips[i], kLengths[i], i == 1 || i >= 4 ? eng::WrapMode::Loop : eng::WrapMode::Once);
    book->SetActive(false);

    Layouts::SpriteNode(root, "TitleObj", "Gacha_Title", UI_Gacha::TitlePosNormal, 300, 70);

    eng::Object* bar = Layouts::SpriteNode(root, "GaugeBar", "Common_BarBack", {0.f, -130.f, -1.f}, 260, 16);
    eng::Object* fill = Layouts::SpriteNode(bar, "Fill", "Common_BarFill", {0.f, 0.f, -0.5f}, 260, 16);
    auto* progress = bar->AddComponent<tk::ProgressBar>();
    // Has to equal the width of the Fill sprite above, 260, or a full gauge would not match the
    // bar behind it.
    progress->fullWidth = 260;
    progress->setForeground(fill->GetComponent<tk::Sprite>());
    Layouts::Caption(bar, "GaugeText", {0.f, 24.f, -1.f});

    // The draw, premium and information buttons share this parent, so they can be switched
    // together. The book, title, gauge and countdown banners hang from the root and are not
    // affected by it.
    eng::Object* main = Layouts::Node(root, "m_HideObj", {0.f, 0.f, -1.f});
    DrawButton(main, "m_GoldGacha_1", {-395.f, -230.f, 0.f}, "Gacha_GoldButton", MoneyType::Gold);
    DrawButton(main, "m_GoldGacha_10", {-185.f, -230.f, 0.f}, "Gacha_GoldButton", MoneyType::Gold);
    DrawButton(main, "m_DiaGacha_1", {185.f, -230.f, 0.f}, "Gacha_DiaButton", MoneyType::GoBell);
    DrawButton(main, "m_DiaGacha_10", {395.f, -230.f, 0.f}, "Gacha_DiaButton", MoneyType::GoBell);
    // Found again by the name passed to DrawButton above, so the two strings must stay equal. Of
    // the three marks added to the draw buttons here, the one on this button starts visible and
    // the two on the single diamond draw start hidden.
    eng::Object* gold10 = main->Find("m_GoldGacha_10");
    Layouts::SpriteNode(gold10, "m_goldSaleMark", "CommonIcon_96", {80.f, 62.f, -2.f}, 44, 44);
    eng::Object* dia1 = main->Find("m_DiaGacha_1");
    Layouts::SpriteNode(dia1, "m_GoBellDrawSaleIcon", "CommonIcon_97", {80.f, 62.f, -2.f}, 44, 44)->SetActive(false);
    Layouts::SpriteNode(dia1, "m_FirstGobellObj", "Gacha_FirstMark", {-80.f, 62.f, -2.f}, 44, 44)->SetActive(false);

    eng::Object* prm = Layouts::Button(main, "m_PremiumBtn", {395.f, -40.f, 0.f}, 200.f, 140.f, "Gacha_PremiumButton");
    Layouts::Caption(prm, "Caption", {0.f, 45.f, -1.f});
    Layouts::SpriteNode(prm, "PriceIcon", CurrencySprite(MoneyType::GoBell), {-50.f, 8.f, -1.f}, 32, 32);
    Layouts::Caption(prm, "PriceText", {10.f, 8.f, -1.f});
    Layouts::SpriteNode(prm, "PrmEventObj", "Gacha_EventMark", {80.f, 55.f, -2.f}, 40, 40)->SetActive(false);
    // The text sits two nodes below the button, so that its position can be changed on MoveObj and
    // its visibility on m_PremiumTextObj without one disturbing the other.
    eng::Object* move = Layouts::Node(prm, "MoveObj");
    eng::Object* prmText = Layouts::Node(move, "m_PremiumTextObj");
    Layouts::Caption(prmText, "Text", {0.f, -38.f, -1.f});

    eng::Object* info = Layouts::Button(main, "ProductInfoBtn", {-395.f, 175.f, 0.f}, 200.f, 56.f, "CommonButton_02_off");
    Layouts::Caption(info, "Caption", {0.f, 0.f, -1.f});

    // The three banners are stacked by hand. Each is 40 high, so centres at 110, 64 and 14 leave
    // gaps of 6 and 10 between them; a taller banner needs the others moved too.
    eng::Object* dbl = Layouts::SpriteNode(root, "DoubleEventObj", "Gacha_EventBanner", {-395.f, 110.f, -1.f}, 220, 40);
    Layouts::Caption(dbl, "Text", {0.f, 0.f, -1.f});
    dbl->SetActive(false);
    eng::Object* stone = Layouts::SpriteNode(root, "StoneDoubleUpObj", "Gacha_EventBanner", {-395.f, 64.f, -1.f}, 220, 40);
    Layouts::Caption(stone, "Text", {0.f, 0.f, -1.f});
    stone->SetActive(false);
    eng::Object* window = Layouts::SpriteNode(root, "m_MonEv4Obj", "Gacha_TimeBanner", {UI_Gacha::kMonEv4X, 14.f, -600.f}, 170, 40);
    Layouts::Caption(window, "Text", {0.f, 0.f, -1.f});
    window->SetActive(false);

    // Smaller z is nearer to the viewer, and child depths add to this node's -600. The dim sprite
    // therefore ends up at -599, in front of the draw buttons near 0 but behind the title once it
    // is at TitlePosFront (-800). OK and re-draw come out at -1800, nearest of all.
    eng::Object* mask = Layouts::Node(root, "m_Mask", {0.f, 0.f, -600.f});
    auto* dim = Layouts::SpriteNode(mask, "Dim", "Common_Dim", {0.f, 0.f, 1.f}, 1280, 800)->GetComponent<tk::Sprite>();
    dim->setColor({0.f, 0.f, 0.f, 0.55f});
    Layouts::Node(mask, "m_GachaListTr", {0.f, 130.f, 0.f});
    Layouts::Node(mask, "BonusUnitEffTr");
    // This button and re-draw are inactive in their own right as well as under the inactive mask,
    // so showing the mask alone does not bring them up; each needs its own SetActive(true).
    Layouts::Button(mask, "m_OkBtn", {-140.f, -265.f, -1200.f}, 200.f, 64.f, "ButtonText_0")->SetActive(false);
    eng::Object* again = Layouts::Button(mask, "m_ReGachaBtn", {140.f, -265.f, -1200.f}, 240.f, 64.f, "CommonButton_02_off");
    Layouts::SpriteNode(again, "Text", "ButtonText_256", {-50.f, 0.f, -1.f}, 120, 40);
    Layouts::SpriteNode(again, "Icon", "CommonIcon_12", {38.f, 0.f, -1.f}, 30, 30);
    Layouts::Caption(again, "PriceText", {85.f, 0.f, -1.f});
    Layouts::SpriteNode(again, "m_ReGachaSaleMark", "CommonIcon_96", {105.f, 30.f, -2.f}, 40, 40)->SetActive(false);
    again->SetActive(false);
    mask->SetActive(false);

    // Added last, so the whole tree exists before the component that looks its parts up by name.
    root->AddComponent<UI_Gacha>();
    return root;
}

}  // namespace

void RegisterGachaLayouts() {
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::GachaUI), &Build);
    // The draw's one-shot effects: the particles are the effect resources' own; here they are
    // empty objects at their places.
    for (const char* name : {"Book_00", "mix_GachaPosEffect", "BonusUnitEffect", "HorizonEffect", "promotion_GetUnit"}) {
        const std::string path = TextData::UIEffectPath(name);
        // A prefab already registered under the path is kept, which also makes a second call of
        // this function harmless for the effects. The factory captures its own std::string copy of
        // the name, so it does not depend on the loop variable when it runs later.
        if (eng::Resources::HasPrefab(path)) continue;
        eng::Resources::RegisterPrefab(path, [n = std::string(name)](eng::Object* parent) { return eng::Object::Create(n, parent); });
    }
    if (!eng::Resources::HasPrefab("Effect/UI/UI_Touch"))
        eng::Resources::RegisterPrefab("Effect/UI/UI_Touch", [](eng::Object* parent) { return eng::Object::Create("UI_Touch", parent); });
}

namespace {
// Initialising this constant is what makes the AddScreenLayouts call, during static
// initialisation; the value itself is not read here.
const bool kLayoutsAdded = AddScreenLayouts("shop/UI_Gacha", &RegisterGachaLayouts);
}  // namespace

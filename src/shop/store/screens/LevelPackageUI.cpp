/*
 * Runs the level, seasonal and month package screens with one class, whose differences come from
 * the kKinds table. BringIn picks the kind, then the package number, then the package's two table
 * rows; init fills the texts, item lines, prices, button and picture from them. Both rows are
 * needed before anything is listed, priced or sold. A purchase goes through StorePurchase, whose
 * hooks apply the reply to the account and set the package flag even if the screen has closed.
 * UIMonthLevelPackage reuses this flow and adds a picture read from a disk cache or fetched over
 * HTTP. Release gives the picture and icons back.
 */
#include "shop/store/screens/LevelPackageUI.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "app/AssetManager.h"
#include "app/FileDownManager.h"
#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "engine/PngHeader.h"
#include "net/PlatformManager.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "shop/store/LevelPackageManager.h"
#include "shop/store/StorePurchase.h"
#include "shop/store/screens/CashShopScreen.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/CustomGrid.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

// ================================================================ prices

std::string packageprice::Crossed(const std::string& currencyCode, double value) {
    // The format groups thousands and keeps at most two decimals: 1234.5 becomes 1,234.5 and 30
    // stays 30.
    return StringFormat(TextDataShared::StatInfoText[43], currencyCode, CsFormatValue(FmtArg(value), "#,0.##"));
}

// Returns the crossed-out price and the sale price. A store price of 4.99 with multiplier 3 gives
// a crossed 14.97 beside the store's own text. Without a store price, a cashNum of 5500 and a
// fallback multiplier of 10 give 55000 and 5500.
packageprice::Texts packageprice::For(const CashStoreData& product, int32_t multiplier, int32_t fallbackMultiplier) {
    PlatformManager& store = PlatformManager::instance();
    const double price = store.getCashPrice(product.productID());
    if (price > 0.0)
        return {Crossed(store.getCashCurrencyCode(product.productID()), price * double(multiplier)),
                store.getCashPriceString(product.productID())};
    const std::string& format = TextData::ShopUIText.get(7);
    // The widening to 64 bits comes before the multiplication, so a large cashNum cannot overflow
    // 32 bits.
    return {StringFormat(format, int64_t(product.cashNum()) * fallbackMultiplier), StringFormat(format, product.cashNum())};
}

// ================================================================ an item line

void LevelPackageListItem::set_ItemData(const GetItemData& item, bool hideDecoCount) {
    // Binds its parts on each call and needs no earlier set-up. An absent icon holder is replaced
    // by the line itself as the icon's parent.
    eng::Object* r = object();
    m_ItemIconTr = ui::Part(r, "m_ItemIconTr");
    m_ItemCountText = ui::Part<tk::TextMesh>(r, "m_ItemCountText");
    LineDecoObj = ui::Part(r, "LineDecoObj");
    m_ItemData = item;
    // 1, 2
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_ItemIconTr.get() ? m_ItemIconTr.get() : r, eng::Vector3::zero());
    m_ItemIcon = icon;
    if (icon) {
        // The icon data takes a 32-bit count, so larger ones are capped: 3,000,000,000 reaches the
        // icon as 2,147,483,647, while the text below is made from the full count.
        icon->set_IconData(ItemIconData(item.itemIconType(), item.itemID(), int32_t(std::min<int64_t>(item.itemCount(), INT32_MAX))));
        // 3
        if (item.itemIconType() == MoneyType::FixedGatchaTicket) icon->set_HaveNum(item.itemCount());
        else icon->hide_HaveNum(true);
    }
    // 4
    ui::SetText(m_ItemCountText, std::to_string(item.itemCount()));
    // 5
    if (!hideDecoCount) return;
    // Has to follow the hide_HaveNum above, as it brings back the number that call hid for
    // ordinary items.
    if (icon) icon->set_HaveNum(item.itemCount());
    ui::Show(LineDecoObj, false);
    ui::Show(m_ItemCountText, false);
}

// Dropping the reference makes a second call do nothing. The line's own object is not destroyed
// here.
void LevelPackageListItem::Release() {
    if (Item_IconObj* icon = m_ItemIcon.get()) icon->Release();
    m_ItemIcon = nullptr;
}

// ================================================================ the screens

namespace {

using Kind = LevelPackageUI::Kind;
using Tex = Kind::Texture;

// Columns: screen, package number, title text, period text, whether there is an info text,
// purchase flag, picture loading, and whether the screen has the model layout. Package 0 means the
// number is worked out by PackageIndex, and -1 means no fixed text is set. The info text and title
// columns must agree with the nodes the layouts below create.
constexpr Kind kKinds[] = {
    {UI_InfoType::LevelPackageUI1, 0, -1, -1, true, PackageFlag::None, Tex::Background, true},
    {UI_InfoType::LevelPackageUI2, 0, -1, -1, true, PackageFlag::None, Tex::Background, true},
    {UI_InfoType::LevelPackageUI3, 0, -1, -1, true, PackageFlag::None, Tex::Background, true},
    {UI_InfoType::BirthdayOnePackage, 4, -1, 27, true, PackageFlag::None, Tex::Callback, false},
    {UI_InfoType::HolloweenPacakge, 5, 28, 29, true, PackageFlag::Halloween, Tex::Callback, false},
    {UI_InfoType::XMasPackage, 6, 30, 31, false, PackageFlag::Halloween, Tex::NoCallback, false},
    {UI_InfoType::ValentinePackage, 7, 28, 29, false, PackageFlag::OneTime, Tex::NoCallback, false},
    {UI_InfoType::WhitePackage, 8, 30, 31, false, PackageFlag::OneTime, Tex::NoCallback, false},
    {UI_InfoType::SpringPackage, 9, 28, 29, false, PackageFlag::OneTime, Tex::NoCallback, false},
    {UI_InfoType::SpringPackage_2, 10, 32, 33, false, PackageFlag::OneTime, Tex::NoCallback, false},
    {UI_InfoType::MonthPackage, 11, 34, 35, false, PackageFlag::OneTime, Tex::NoCallback, false},
    {UI_InfoType::MonthPackage_2, 12, 36, 37, false, PackageFlag::OneTime, Tex::NoCallback, false},
    {UI_InfoType::MonthPackage_13, 13, 38, 39, false, PackageFlag::OneTime, Tex::NoCallback, false},
    {UI_InfoType::MonthLevelPackage, 0, -1, -1, false, PackageFlag::OneTime, Tex::None, false},
};

// Does nothing until a listener is set in onTrace.
void Trace(const std::string& line) {
    if (LevelPackageUI::onTrace) LevelPackageUI::onTrace(line);
}

// A reply list of [id, total] rows, each applied as a new total; at most the first 100 rows.
void ApplyTotals(const JsonValue& reply, std::string_view key, MoneyType kind) {
    // A reply without this list is normal and passes silently; a value that is not a list is
    // skipped as well.
    if (!JsonDecode::has(reply, key)) return;
    const JsonValue* list = JsonDecode::toList(key, reply);
    if (!list) return;
    UserMain& user = UserMain::instance();
    size_t n = 0;
    for (const JsonValue& row : *list) {
        // The counter is compared before it grows, so rows 0 to 99 are handled and the row at
        // index 100 ends the loop with one warning. Malformed rows count towards the limit too.
        if (n++ == LevelPackageUI::kMaxReplyEntries) {
            platform::Log::Warning("CashBuyItem_Store: " + std::string(key) + " holds " + std::to_string(list->size()) +
                                   " rows; the rows past " + std::to_string(LevelPackageUI::kMaxReplyEntries) + " are left out");
            break;
        }
        int32_t id = 0;
        int64_t total = 0;
        // The array and size tests come first, because the two elements may be read only when they
        // exist. One bad row is dropped and the rows after it still apply.
        if (!row.is_array() || row.size() < 2 || !JsonDecode::TryToInt(row[0], id) || !JsonDecode::TryToLong(row[1], total)) {
            platform::Log::Warning("CashBuyItem_Store: a " + std::string(key) + " row is no [id, total]: " +
                                   platform::TerminalSafe(JsonDump(row)) + "; left out");
            continue;
        }
        // With kind None the first number is itself the money type: [3, 5000] sets the total of
        // type 3. With any other kind it is the item's id within that kind.
        if (kind == MoneyType::None) user.updateSeverPoint(MoneyType(id), total);
        else user.updateSeverPoint(kind, id, total);
    }
}

// Only the start's year is passed to the format, so a period that runs over the new year does not
// show the end's year.
std::string PeriodText(const LevelPackageTableData& row) {
    const eng::DateTime s = row.startTime(), e = row.endTime();
    return StringFormat(TextDataShared::PackageDayFormat, s.year(), s.month(), s.day(), e.month(), e.day());
}

}  // namespace

// Returns a pointer into the constant table, or null for a screen without a row; BringIn then
// keeps the default kind.
const LevelPackageUI::Kind* LevelPackageUI::KindOf(UI_InfoType screen) {
    for (const Kind& k : kKinds)
        if (k.screen == screen) return &k;
    return nullptr;
}

// A number fixed in the kind wins. Otherwise it is the distance from LevelPackageUI1 plus one:
// that screen gives 1, and a screen two enum values later gives 3.
int32_t LevelPackageUI::PackageIndex() const {
    if (m_Kind.package > 0) return m_Kind.package;
    return int32_t(uiInfoType()) - int32_t(UI_InfoType::LevelPackageUI1) + 1;
}

// Sets the screen up once. The base call runs each time, but a repeated set-up would make a second
// set of lines and load the picture again.
void LevelPackageUI::BringIn() {
    // 1
    UIBase::BringIn();
    if (m_bInit) return;
    // 2
    m_bInit = true;
    // The kind must be set before PackageIndex, which reads its package field.
    if (const Kind* k = KindOf(uiInfoType())) m_Kind = *k;
    m_nPackageNum = PackageIndex();
    // 3
    if (LevelPackageManager::ValidIndex(m_nPackageNum)) {
        // The level package row is held by pointer and the cash store row by copy. An invalid
        // number leaves both unset, which MakeLines, SetPrices and the purchase each test for.
        m_LevelPackageTable = TableDataManager::instance().get_LevelPackage(m_nPackageNum);
        if (const CashStoreData* row = TableDataManager::instance().get_CashStoreData(MoneyType::LevelPackage, m_nPackageNum))
            m_CashStoreData = *row;
    }
    if (!m_LevelPackageTable || !m_CashStoreData)
        platform::Log::Warning("package screen " + std::string(UI_InfoTypeName(uiInfoType())) + ": package " +
                               std::to_string(m_nPackageNum) + " has no " + (m_LevelPackageTable ? "cash store row" : "level package row") +
                               "; nothing is shown or sold");
    // 4 (the month package keeps its parts under the content it hides while its picture comes)
    eng::Object* r = object();
    // From here on parts are looked up under m_AllObj where it exists, so the same names serve
    // both the plain and the month layouts.
    if (eng::Object* all = r->Find("m_AllObj")) r = all;
    m_BuyBtn = ui::Part<tk::TouchItem>(r, "m_BuyBtn");
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    m_NotTodayBtn = ui::Part<tk::TouchItem>(r, "m_NotTodayBtn");
    m_todayNotShowText = ui::Part<tk::TextMesh>(r, "m_NotTodayBtn/m_todayNotShowText");
    m_GLvPointText = ui::Part<tk::TextMesh>(r, "m_GLvPointText");
    m_OriPriceText = ui::Part<tk::TextMesh>(r, "m_OriPriceText");
    m_SalePriceText = ui::Part<tk::TextMesh>(r, "m_BuyBtn/m_SalePriceText");
    m_CheckIcon = ui::Part(r, "m_CheckIcon");
    if (m_Kind.model) {
        m_GetItemTr = ui::Part(r, "m_GetItemTr");
        m_TitleTextImg = ui::Part<tk::Sprite>(r, "m_TitleTextImg");
        m_UnitBackImg = ui::Part<tk::Sprite>(r, "m_UnitBackImg");
    } else {
        GetItemGrid = ui::Part<CustomGrid>(r, "GetItemGrid");
        // The grid's own object becomes the parent of the lines, so MakeLines can treat both
        // layouts alike.
        m_GetItemTr = ui::ObjectOf(GetItemGrid);
        // The birthday layout has no title node, so none is looked up.
        if (m_Kind.screen != UI_InfoType::BirthdayOnePackage) TxtTitle = ui::Part<tk::TextMesh>(r, "TxtTitle");
        TxtChance = ui::Part<tk::TextMesh>(r, "TxtChance");
        TxtPackagePeriod = ui::Part<tk::TextMesh>(r, "TxtPackagePeriod");
    }
    if (m_Kind.infoText) m_InfoText = ui::Part<tk::TextMesh>(r, "m_InfoText");
    if (tk::TouchItem* back = m_BackBtn.get()) back->AddClick([] { UIManager::instance().TouchBackUIBtn(); });
    ui::Bind(m_BuyBtn, this, &LevelPackageUI::TouchBuyBtn);
    ui::Bind(m_NotTodayBtn, this, &LevelPackageUI::TouchTodayNotShoBtn);

    // The purchase outlives the screen: the flag is the account's, the close only this screen's.
    StorePurchase::Hooks hooks;
    // Captures nothing of the screen, so the reply can be credited after the screen has closed.
    hooks.applyReply = [](const JsonValue& reply) { update_LevelPackage(reply); };
    eng::Ref<LevelPackageUI> self(this);
    // The flag is copied into the hook for the same reason. The package is marked as bought before
    // the close, so a screen that opens next can already see it.
    hooks.closing = [self, flag = m_Kind.flag] {
        LevelPackageManager& packages = LevelPackageManager::instance();
        if (flag == PackageFlag::Halloween) packages.BuyHalloweenPackage(true);
        if (flag == PackageFlag::OneTime) packages.BuyOneTimePackege(true);
        LevelPackageUI* s = self.get();
        // Goes back only when this screen is the current one. Otherwise the back step would close
        // whatever was opened over it.
        if (s && UIManager::instance().NowUiBase() == s) UIManager::instance().TouchBackUIBtn();
    };
    m_Purchase = StorePurchase::Make(0, std::move(hooks));
    init();
    // A month package's title comes from its row as it stands: escaped for the trace.
    const std::string title = m_Kind.screen == UI_InfoType::MonthLevelPackage && m_LevelPackageTable
                                  ? " \"" + platform::TerminalSafe(m_LevelPackageTable->titleText()) + "\""
                                  : std::string();
    // Comes after init, since the line count is final only then.
    Trace("package: " + std::string(UI_InfoTypeName(uiInfoType())) + " " + std::to_string(m_nPackageNum) + title + ", " +
          std::to_string(m_LevelPackageItemList.size()) + " lines");
}

// Fills the screen from the two rows; a missing row leaves its texts empty. The title picture's
// number is the package number plus 314, so package 1 uses 315 and package 3 uses 317.
void LevelPackageUI::init() {
    // 1
    if (m_Kind.model) ui::SetSprite(m_TitleTextImg, StringFormat(TextDataShared::ImageText, m_nPackageNum + 314));
    // 2
    ui::SetText(m_GLvPointText, m_CashStoreData ? std::to_string(m_CashStoreData->vipPoint()) : std::string());
    // 3
    if (m_Kind.infoText)
        ui::SetLabel(m_InfoText, m_LevelPackageTable ? StringFormat(TextData::PopUpText.get(55), m_LevelPackageTable->maxOpenUserLv())
                                                     : std::string());
    // 4
    ui::SetLabel(m_todayNotShowText, TextData::GlovalText.get(32));
    if (!m_Kind.model) {
        // A negative number leaves the label alone. The month package relies on this and writes
        // its title and period after this method returns.
        if (m_Kind.titleText >= 0) ui::SetLabel(TxtTitle, TextData::EventUIText.get(m_Kind.titleText));
        if (m_Kind.periodText >= 0) ui::SetLabel(TxtPackagePeriod, TextData::EventUIText.get(m_Kind.periodText));
        ui::SetLabel(TxtChance, TextData::EventUIText.get(26));
    }
    // 5
    MakeLines();
    // 6
    SetPrices();
    // 7
    set_BuyBtnState();
    // 8
    AssetManager& assets = AssetManager::instance();
    // The returned name is kept so that Release can hand the asset back. Only the Background kind
    // shows the picture itself, so it hides the sprite until the load has ended. None leaves the
    // name empty and there is nothing to release.
    switch (m_Kind.texture) {
        case Tex::Background:
            ui::Show(m_UnitBackImg, false);
            m_sImgName = assets.LoadLevelPackageTex(m_nPackageNum, ui::Reply(this, &LevelPackageUI::loadLevelPackageEndDel));
            break;
        case Tex::Callback: m_sImgName = assets.LoadLevelPackageTex(m_nPackageNum, [](const std::string&) {}); break;
        case Tex::NoCallback: m_sImgName = assets.LoadLevelPackageTex(m_nPackageNum); break;
        case Tex::None: break;
    }
}

// Makes one line per item. Both rows are needed, so a package that cannot be sold lists no
// contents either.
void LevelPackageUI::MakeLines() {
    if (!m_LevelPackageTable || !m_CashStoreData) return;
    eng::Object* parent = m_GetItemTr.get();
    int k = 0;
    for (const GetItemData& item : m_LevelPackageTable->getItemList()) {
        if (item.itemIconType() == MoneyType::None) continue;
        eng::Object* o = tk::Layouts::Instantiate(LevelPackageListItem::kLayout);
        auto* line = o ? o->GetComponent<LevelPackageListItem>() : nullptr;
        // An object without the line component is destroyed at once. The counter k moves only for
        // finished lines, so neither this case nor an item of type None leaves a gap.
        if (!line) {
            if (o) eng::Object::Destroy(o);
            continue;
        }
        o->SetParent(parent ? parent : object(), false);
        o->setName("Item" + std::to_string(k));
        // Lines run to the left of the parent: the first at 0, the second at -kListGap. For the
        // grid kinds this is provisional, as Reposition arranges them at the end.
        o->transform().setLocalPosition({-kListGap * float(k), 0.f, 0.f});
        o->transform().setLocalScale(eng::Vector3::one());
        line->set_ItemData(item, !m_Kind.model);
        m_LevelPackageItemList.push_back(line);
        ++k;
    }
    if (!m_Kind.model)
        if (CustomGrid* grid = GetItemGrid.get()) grid->Reposition();
}

// VmCh multiplies a real store price; the fixed 10 applies only when the store gives no price and
// the table's cashNum is used.
void LevelPackageUI::SetPrices() {
    if (!m_CashStoreData || !m_LevelPackageTable) {
        ui::SetText(m_OriPriceText, std::string());
        ui::SetText(m_SalePriceText, std::string());
        return;
    }
    const packageprice::Texts prices = packageprice::For(*m_CashStoreData, m_LevelPackageTable->VmCh(), 10);
    ui::SetLabel(m_OriPriceText, prices.crossed);
    ui::SetLabel(m_SalePriceText, prices.sale);
}

// Asks the manager by package number, so the result does not depend on this screen's own purchase
// object. A bought package shows the check mark and a disabled button.
void LevelPackageUI::set_BuyBtnState() {
    const bool bought = LevelPackageManager::instance().isBuyLvPackage(m_nPackageNum);
    if (tk::TouchItem* buy = m_BuyBtn.get()) buy->setEnabled(!bought);
    ui::Show(m_CheckIcon, bought);
}

// Puts a loaded texture on a sprite at the texture's own size. It does nothing if the asset, its
// texture or the sprite is missing, and the sprite then stays hidden if the caller hid it.
void packagelayout::ShowLoadedTexture(tk::Sprite* back, const std::string& name, const std::string& expected) {
    // A load can end after the screen released its picture. Release has emptied the expected name
    // by then, so the late texture is ignored.
    if (name != expected) return;
    AssetManager& assets = AssetManager::instance();
    eng::TexturePtr tex = assets.getAssetData(name) ? assets.getAssetTexture(name) : nullptr;
    if (!back || !tex) return;
    // The atlas name is cleared before the sprite name is set, since the name now refers to a
    // texture of its own and not to an atlas entry.
    back->setAtlasName(std::string());
    back->setSpriteName(tex->name);
    back->SetDimensions(tex->width, tex->height);
    ui::Show(back, true);
}

void LevelPackageUI::loadLevelPackageEndDel(const std::string& name) {
    packagelayout::ShowLoadedTexture(m_UnitBackImg.get(), name, m_sImgName);
}

// Touching the button counts as the confirmation: the callback passes Yes with an empty parameter.
void LevelPackageUI::TouchBuyBtn() {
    StorePurchase::TouchBuy(m_Purchase.get(), [this] { paymentPopUpResultDel(PopResult::Yes, PopupParam()); });
}

// Both rows are required, though only the cash store row is handed on. The product is set before
// the answer, because the purchase was created without one.
void LevelPackageUI::paymentPopUpResultDel(PopResult answer, const PopupParam& param) {
    if (!m_Purchase) return;
    if (!m_CashStoreData || !m_LevelPackageTable) {
        platform::Log::Warning("package " + std::to_string(m_nPackageNum) + ": nothing to buy without its rows");
        return;
    }
    m_Purchase->setProduct(*m_CashStoreData);
    m_Purchase->paymentPopUpResultDel(answer, param);
}

// Gives false while the purchase is busy, which keeps the back key from closing the screen; with
// no purchase it gives true.
bool LevelPackageUI::Check_BackKeyEvent() { return !(m_Purchase && m_Purchase->busy()); }

// The lists carry totals, not gains, so nothing is added to the old counts. A list that is absent
// leaves its kind of item as it was.
void LevelPackageUI::update_LevelPackage(const JsonValue& reply) {
    ApplyTotals(reply, "SoStn", MoneyType::SoStn);
    ApplyTotals(reply, "PmtMtrLst", MoneyType::PmtMtr);
    ApplyTotals(reply, "UpMtrLst", MoneyType::UpMtr);
    ApplyTotals(reply, "EtcItLst", MoneyType::EtcIt);
    // Money type and 64-bit total.
    ApplyTotals(reply, "Goods", MoneyType::None);
}

// The key contains the package number's own save name, so hiding one package for today does not
// hide another. A busy purchase blocks this, as the button also closes the screen.
void LevelPackageUI::TouchTodayNotShoBtn() {
    if (m_Purchase && m_Purchase->busy()) return;
    const std::string key = UserMain::instance().get_SaveLevelPackageName(m_nPackageNum);
    platform::Settings::instance().SetInt(key, TimeManager::get_TodayValue());
    UIManager::instance().TouchBackUIBtn();
}

void LevelPackageUI::backPopUp() {
    UIBase::backPopUp();
    Release();
}

// Lets go of the picture and the icons. It can run twice: the emptied name and list leave nothing
// for a second pass.
void LevelPackageUI::Release() {
    // The sprite drops the texture's name before the asset is released, so it does not go on
    // naming a picture that was given back.
    if (m_Kind.model)
        if (tk::Sprite* back = m_UnitBackImg.get()) back->setSpriteName(std::string());
    if (!m_sImgName.empty()) {
        AssetManager::instance().ReleaseAsset(m_sImgName);
        m_sImgName.clear();
    }
    for (const eng::Ref<LevelPackageListItem>& ref : m_LevelPackageItemList)
        if (LevelPackageListItem* line = ref.get()) line->Release();
    m_LevelPackageItemList.clear();
}

// ================================================================ the month package

std::optional<std::filesystem::path> UIMonthLevelPackage::CachePath(const std::string& address) {
    return platform::SafeJoin(std::filesystem::path(DefineClass::FileDownUrl()) / "MonthPackage", UtilMain::getBase64String(address));
}

// The month package's number comes from the argument the screen was opened with, and is 0 when
// there is none.
int32_t UIMonthLevelPackage::PackageIndex() const {
    const int32_t* n = openArgs<int32_t>();
    return n ? *n : 0;
}

// Runs the shared init first, then writes the title and period from the row and decides where the
// picture comes from: none, the cache or the web.
void UIMonthLevelPackage::init() {
    eng::Object* r = object();
    m_AllObj = ui::Part(r, "m_AllObj");
    m_BackImgTexture = ui::Part<tk::Sprite>(r, "m_BackImgTexture");
    LevelPackageUI::init();
    // 3, 4
    ui::SetLabel(TxtTitle, m_LevelPackageTable ? m_LevelPackageTable->titleText() : std::string());
    ui::SetLabel(TxtPackagePeriod, m_LevelPackageTable ? PeriodText(*m_LevelPackageTable) : std::string());
    // 8
    const std::string address = m_LevelPackageTable ? m_LevelPackageTable->backImgUrl() : std::string();
    // An empty address or "0" means there is no picture. The content has not been hidden yet, so
    // the default back is enough.
    if (address.empty() || address == "0") {
        ui::Show(m_BackImgTexture, true);
        return;
    }
    // Content and back are both hidden until FetchEnded. Each path from here has to reach that
    // call, or the screen would stay blank.
    ui::Show(m_AllObj, false);
    ui::Show(m_BackImgTexture, false);
    const std::optional<std::filesystem::path> file = CachePath(address);
    if (file && FileDownManager::FileExist(*file)) LoadImg(*file);
    else DownLoadImage(address);
}

void UIMonthLevelPackage::LoadImg(const std::filesystem::path& file) {
    // The cached copy is read directly: no file address reaches the HTTP client.
    const std::optional<std::string> bytes = platform::ReadWholeFile(file);
    // The content returns before the picture is tried, so an unreadable cached file costs only the
    // picture.
    FetchEnded();
    // The first test keeps ShowPicture from being given bytes that were never read.
    if (!bytes || !ShowPicture(file.string(), *bytes))
        platform::Log::Warning("UIMonthLevelPackage: the cached picture " + platform::TerminalSafe(file.string()) +
                               " cannot be shown; the screen shows without it");
}

// Fetches the picture, shows it and keeps a copy. The scheme test is case-sensitive and looks only
// at the start of the address; a refused address still ends the wait so the content appears.
void UIMonthLevelPackage::DownLoadImage(const std::string& address) {
    // The address comes from a table row: only web addresses are fetched.
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) {
        platform::Log::Warning("UIMonthLevelPackage: the picture address " + platform::TerminalSafe(address) +
                               " is not http or https; nothing fetched");
        FetchEnded();
        return;
    }
    // Switched off again by the reply, or by Release if the screen closes first.
    UIManager::instance().showNetConnecting(true);
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Get;
    request.url = address;
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxBodyBytes = kMaxBytes;
    // A non-zero m_request marks a fetch in progress, which is what Release checks before
    // cancelling.
    m_request = platform::Http::instance().Send(
        std::move(request), ui::Reply(this, [address](UIMonthLevelPackage& s, const platform::HttpResponse& response) {
            // Cleared first, so that a later Release does not cancel a request that has already
            // ended.
            s.m_request = 0;
            UIManager::instance().showNetConnecting(false);
            // Called before the outcome is tested, so a failed fetch also brings the content back.
            s.FetchEnded();
            if (!response.ok()) {
                platform::Log::Warning("UIMonthLevelPackage: the picture " + platform::TerminalSafe(address) + " could not be fetched (" +
                                       (response.networkError ? response.error : "HTTP " + std::to_string(response.status)) + ")");
                return;
            }
            // Saving comes after a successful decode, so a body that is not a picture, such as an
            // error page, does not enter the cache.
            if (!s.ShowPicture(address, response.body)) {
                platform::Log::Warning("UIMonthLevelPackage: " + platform::TerminalSafe(address) + " is no picture; nothing kept");
                return;
            }
            const std::optional<std::filesystem::path> file = CachePath(address);
            // Without a usable path, or when the file already exists, the picture is shown but
            // nothing is written.
            if (!file || FileDownManager::FileExist(*file)) return;
            std::error_code ec;
            // The error_code form reports a failure without throwing out of the reply handler.
            std::filesystem::create_directories(file->parent_path(), ec);
            FileDownManager::FileSave(*file, response.body);
        }));
}

// Also shows the back sprite when no picture arrived; it then still carries the panel image its
// layout gave it.
void UIMonthLevelPackage::FetchEnded() {
    ui::Show(m_AllObj, true);
    ui::Show(m_BackImgTexture, true);
}

// Returns false only when the bytes do not decode as a PNG header. A missing sprite still counts
// as success, so the download is kept.
bool UIMonthLevelPackage::ShowPicture(const std::string& name, const std::string& bytes) {
    eng::TexturePtr picture = eng::DecodePngHeader(name, bytes);
    tk::Sprite* back = m_BackImgTexture.get();
    if (!picture) return false;
    if (back) {
        back->setAtlasName(std::string());
        back->setSpriteName(picture->name);
        back->SetDimensions(picture->width, picture->height);
        // Centres the picture, undoing the -20 offset of the default panel, and keeps the depth so
        // that it stays behind the content.
        back->transform().setLocalPosition({0.f, 0.f, back->transform().localPosition().z});
    }
    m_bPicture = true;
    return true;
}

// The connecting sign is switched off here because the cancelled request's reply will not do it.
// The shared Release then frees the icons.
void UIMonthLevelPackage::Release() {
    // A close while the picture is on its way ends the fetch: nothing is shown or written.
    if (m_request != 0) {
        platform::Http::instance().Cancel(m_request);
        m_request = 0;
        UIManager::instance().showNetConnecting(false);
    }
    if (tk::Sprite* back = m_BackImgTexture.get()) back->setSpriteName(std::string());
    LevelPackageUI::Release();
}

// ================================================================ layouts

namespace {

using storelayout::CentredLabel;

}  // namespace

// Builds the nodes that BringIn looks up for the package kinds and returns the root. The caller
// adds its own nodes and the screen component.
eng::Object* packagelayout::Frame(const std::string& name, bool panel) {
    using tk::Layouts;
    // In front of the lobby's own parts (its buildings' plates too), which stay shown under an
    // offer that comes by itself; behind the top and bottom bars.
    eng::Object* root = eng::Object::Create(name);
    root->transform().setLocalPosition({0.f, 0.f, kFrontZ});
    if (panel) Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -20.f, -2.f}, 1040, 600);
    Layouts::Button(root, "m_BackBtn", {-450.f, 190.f, -3.f}, 80.f, 60.f, "Common_Back");
    CentredLabel(root, "m_GLvPointText", {-200.f, -150.f, -3.f}, 200);
    CentredLabel(root, "m_OriPriceText", {120.f, -110.f, -3.f}, 240);
    eng::Object* buy = Layouts::Button(root, "m_BuyBtn", {120.f, -170.f, -3.f}, 240.f, 64.f, "CommonButton_18");
    // Nested under the button, because BringIn searches for it by the path
    // m_BuyBtn/m_SalePriceText.
    CentredLabel(buy, "m_SalePriceText", {0.f, 0.f, -0.5f}, 220);
    Layouts::SpriteNode(root, "m_CheckIcon", "Common_Check", {230.f, -170.f, -4.f}, 60, 60);
    // Clear of the bottom bar's buttons on the left.
    eng::Object* notToday = Layouts::Button(root, "m_NotTodayBtn", {330.f, -245.f, -3.f}, 260.f, 46.f, "CommonButton_02_off");
    CentredLabel(notToday, "m_todayNotShowText", {0.f, 0.f, -0.5f}, 240);
    return root;
}

namespace {

void RegisterPackageLayouts() {
    using tk::Layouts;
    Layouts::Register(LevelPackageListItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("LevelPackageListItem");
        Layouts::Node(root, "m_ItemIconTr", {0.f, 0.f, 0.f});
        Layouts::SpriteNode(root, "LineDecoObj", "Common_Line", {0.f, -52.f, -0.5f}, 90, 4);
        CentredLabel(root, "m_ItemCountText", {0.f, -72.f, -1.f}, 100);
        root->AddComponent<LevelPackageListItem>();
        return root;
    });
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::LevelPackageUI1), [] {
        eng::Object* root = packagelayout::Frame("LevelPackageUI", true);
        // Depth -2.5 lies between the panel at -2 and the parts at -3. The sprite starts without a
        // name, since its picture is loaded later.
        Layouts::SpriteNode(root, "m_UnitBackImg", "", {0.f, -20.f, -2.5f}, 1000, 560);
        Layouts::SpriteNode(root, "m_TitleTextImg", "", {0.f, 185.f, -3.f}, 420, 70);
        CentredLabel(root, "m_InfoText", {0.f, 130.f, -3.f}, 700);
        // Starts right of the centre because MakeLines places the lines leftwards from here.
        Layouts::Node(root, "m_GetItemTr", {224.f, 40.f, -3.f});
        root->AddComponent<LevelPackageUI>();
        return root;
    });
    // The variants: a grid of lines, a title, a period and the chance text.
    auto variant = [](UI_InfoType kind, bool title, bool info) {
        const std::string path = UIManager::LayoutPath(kind);
        Layouts::Register(path, [path, title, info] {
            // The root is named after the last part of the path: "a/b/Name" gives Name. For a path
            // without a slash, npos + 1 wraps to 0 and the whole path is used.
            eng::Object* root = packagelayout::Frame(path.substr(path.rfind('/') + 1), true);
            if (title) CentredLabel(root, "TxtTitle", {0.f, 190.f, -3.f}, 600);
            CentredLabel(root, "TxtPackagePeriod", {0.f, 150.f, -3.f}, 600);
            CentredLabel(root, "TxtChance", {300.f, 110.f, -3.f}, 300);
            if (info) CentredLabel(root, "m_InfoText", {-250.f, 110.f, -3.f}, 400);
            eng::Object* grid = Layouts::Node(root, "GetItemGrid", {0.f, 40.f, -3.f});
            auto* g = grid->AddComponent<CustomGrid>();
            g->Arrangement = CustomGrid::ArrangementEnum::Horizontal;
            g->Pivot = CustomGrid::PivotEnum::CenterTop;
            // The grid spaces the lines by this width, in place of the provisional positions
            // MakeLines sets.
            g->CellWidth = 130.f;
            root->AddComponent<LevelPackageUI>();
            return root;
        });
    };
    // The two switches follow kKinds and BringIn: the birthday screen has an info text but no
    // title, the Halloween one has both, and the ones below have a title only.
    variant(UI_InfoType::BirthdayOnePackage, false, true);
    variant(UI_InfoType::HolloweenPacakge, true, true);
    for (UI_InfoType kind : {UI_InfoType::XMasPackage, UI_InfoType::ValentinePackage, UI_InfoType::WhitePackage,
                             UI_InfoType::SpringPackage, UI_InfoType::SpringPackage_2, UI_InfoType::MonthPackage,
                             UI_InfoType::MonthPackage_2})
        variant(kind, true, false);
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::MonthLevelPackage), [] {
        eng::Object* root = eng::Object::Create("UIMonthLevelPackage");
        root->transform().setLocalPosition({0.f, 0.f, packagelayout::kFrontZ});
        // The downloaded picture takes the panel's place.
        Layouts::SpriteNode(root, "m_BackImgTexture", "Common_PopupBack", {0.f, -20.f, -2.f}, 1040, 600);
        // The content is a frame without a panel, kept apart from the picture so that init can
        // hide and show the two separately.
        eng::Object* all = packagelayout::Frame("m_AllObj", false);
        all->SetParent(root, false);
        // Frame moves its root to kFrontZ, and the parent is already there. Without this reset the
        // depth would be applied twice.
        all->transform().setLocalPosition(eng::Vector3::zero());
        CentredLabel(all, "TxtTitle", {0.f, 190.f, -3.f}, 600);
        CentredLabel(all, "TxtPackagePeriod", {0.f, 150.f, -3.f}, 600);
        CentredLabel(all, "TxtChance", {150.f, 110.f, -3.f}, 240);
        eng::Object* grid = Layouts::Node(all, "GetItemGrid", {0.f, 40.f, -3.f});
        auto* g = grid->AddComponent<CustomGrid>();
        g->Arrangement = CustomGrid::ArrangementEnum::Horizontal;
        g->Pivot = CustomGrid::PivotEnum::CenterTop;
        g->CellWidth = 130.f;
        root->AddComponent<UIMonthLevelPackage>();
        return root;
    });
}

// Its initialiser does the work of passing the function to AddScreenLayouts; the constant itself
// is not read here.
const bool kLayoutsAdded = AddScreenLayouts("shop/LevelPackageUI", &RegisterPackageLayouts);

}  // namespace

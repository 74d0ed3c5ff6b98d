#pragma once
// The shops against the local game server: the whole client logged in as the fixture player (with
// the shop folder's variants where a test names them), standing in the lobby; the shop screens and
// popups are opened the way their buttons open them and then played by taps.
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "player/account/UserMain.h"
#include "testserver_stages/StageScreenHarness.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"
#include "ui/widgets/Item_IconObj.h"

class ShopE2E : public StageScreenE2E {
protected:
    void SetUp() override {
        StageScreenE2E::SetUp();
        // The shared folder answers every sale with its one plain reply before the shop folder's
        // keyed ones are tried: this copy goes without it.
        std::filesystem::remove(data / "server" / "SaleItem.json");
    }
    // A reply file of testdata/server/shop/variants.
    static std::string ShopVariant(const std::string& file) {
        return ReadFile(TestDataDir() / "server" / "shop" / "variants" / file);
    }
    // Writes a reply of the store folder in this test's fixture copy.
    void WriteStoreReply(const std::string& file, const std::string& text) {
        std::ofstream(data / "server" / "store" / file) << text;
    }
    // Writes a reply of the shop folder in this test's fixture copy (the server reads it at once).
    void WriteShopReply(const std::string& file, const std::string& text) {
        std::ofstream(data / "server" / "shop" / file) << text;
    }
    // Logs in holding the shop's etc items (gold items, potions), with more replies of `more`.
    void LogInWithShopItems(std::vector<std::pair<std::string, std::string>> more = {}) {
        more.emplace_back("GetEtcItLst", ShopVariant("GetEtcItLst_shop.json"));
        LogIn({more, {}});
    }
    template <class P>
    static P* TopPopup() {
        return dynamic_cast<P*>(PopUpManager::instance().getLastPopUp());
    }
    static eng::Object* PopupPart(const std::string& path) {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        return top ? top->object()->Find(path) : nullptr;
    }
    static std::string PopupLabel(const std::string& path) {
        eng::Object* o = PopupPart(path);
        auto* mesh = o ? o->GetComponent<tk::TextMesh>() : nullptr;
        return mesh ? mesh->text() : std::string("<no label " + path + ">");
    }
    static bool PopupShows(const std::string& path) {
        eng::Object* o = PopupPart(path);
        return o && o->activeInHierarchy();
    }
    // The payload member of each request of that name the server received, as JSON text.
    std::vector<std::string> Members(const std::string& request, const std::string& key) const {
        std::vector<std::string> out;
        for (const JsonValue& p : Payloads(request)) out.push_back(p.contains(key) ? JsonDump(p[key]) : "absent");
        return out;
    }
    static std::vector<float> IconXs(const std::vector<Item_IconObj*>& icons) {
        std::vector<float> out;
        for (const Item_IconObj* i : icons) out.push_back(i->transform().localPosition().x);
        return out;
    }
    template <class Icon>
    static std::vector<float> IconXs(const std::vector<eng::Ref<Icon>>& icons) {
        std::vector<float> out;
        for (const eng::Ref<Icon>& i : icons) out.push_back(i->transform().localPosition().x);
        return out;
    }
    static UserMain& user() { return UserMain::instance(); }
};

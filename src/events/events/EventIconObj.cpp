/*
 * Builds the two event badge layouts and turns system-operated constants into the text they show.
 * RegisterLayouts ties each builder to its path, Awake looks up the badge's parts by node name,
 * and the two SetEvent overloads write to whichever parts were found. The wording comes from
 * get_EventString, which both overloads share, so a constant reads the same alone or in a list.
 */
#include "events/events/EventIconObj.h"

#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/MoveScale.h"

namespace {

eng::Object* BuildTextBadge() {
    eng::Object* root = eng::Object::Create("EventIconObj");
    eng::Object* sub = tk::Layouts::Node(root, "SubTrans");
    auto* pulse = sub->AddComponent<MoveScale>();
    pulse->set_Scale(0.9f, 1.1f, 0.5f);
    eng::Object* back = tk::Layouts::Node(sub, "BackImg", {0.f, 0.f, 0.5f});
    auto* plate = back->AddComponent<tk::SlicedSprite>();
    plate->setSpriteName("EventIconBack");
    plate->setBorder({8, 8, 8, 8});
    plate->SetDimensions(120, 40);
    tk::Layouts::Caption(sub, "Text", {0.f, 0.f, -0.5f});
    // Awake finds the parts by the names given above, so renaming a node here means changing its
    // lookup there.
    root->AddComponent<EventIconObj>();
    return root;
}

// This layout has no SubTrans node, so Awake leaves the refs empty and both SetEvent overloads
// change nothing on it.
eng::Object* BuildImageBadge() {
    eng::Object* root = eng::Object::Create("EventimgIconObj");
    tk::Layouts::SpriteNode(root, "Icon", "EventImgIcon", {}, 40, 24);
    root->AddComponent<EventIconObj>();
    return root;
}

const std::string& Text(const TextTable& table, int index) { return table.get(index); }

}  // namespace

void EventIconObj::RegisterLayouts() {
    tk::Layouts::RegisterDefault(EventManager::EventIconPath, &BuildTextBadge);
    tk::Layouts::RegisterDefault(EventManager::EventImgIconPath, &BuildImageBadge);
}

void EventIconObj::Awake() {
    if (eng::Object* sub = object()->Find("SubTrans")) {
        SubTrans = sub;
        moveScale = sub->GetComponent<MoveScale>();
    }
    if (eng::Object* back = object()->Find("SubTrans/BackImg")) BackImg = back->GetComponent<tk::SlicedSprite>();
    if (eng::Object* label = object()->Find("SubTrans/Text")) text = label->GetComponent<tk::TextMesh>();
}

std::string EventIconObj::get_EventString(const SysOpConEvtData& data) {
    const int32_t idx = data.conIdx;
    const int32_t value = data.conVal;
    switch (idx) {
        case 2:
        case 3:
        // The index also picks the name: 2, 3 and 4 read TownText rows 19, 20 and 21.
        case 4: return StringFormat(EventText[5], Text(TextData::TownText, idx + 17), Text(TextData::GlovalText, 19), value);
        case 5: {
            // Works on a copy, so the table's own text keeps its colons; the swap comes before the
            // value is filled in.
            std::string format = Text(TextData::GuildUIText, 65);
            for (char& c : format)
                if (c == ':') c = 'x';
            return StringFormat(format, value);
        }
        case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14:
        case 27: case 29: case 30: case 31: case 32: case 33: case 34: case 35:
            return StringFormat(EventText[4], Text(TextData::GlovalText, 19), value);
        // Whole-number division: 200 shows as 2%, and any remainder is dropped.
        case 15: return StringFormat(EventText[2], Text(TextData::StageUIText, 21), value / 100);
        case 16: {
            // An id the table lacks gives an empty name, so the line reads "[] EVENT".
            const std::string name = TextData::FreeCompanyText.contains(value) ? TextData::FreeCompanyText.get(value) : std::string();
            return StringFormat(EventText[7], name);
        }
        case 17: case 18: case 22: case 24: case 28:
            return StringFormat(EventText[6], Text(TextData::GuildUIText, 118), value);
        case 19: case 21: case 23: case 25: return "OPEN EVENT";
        case 36: case 37: case 38: case 39: case 40: case 54: return StringFormat(EventText[3], value);
        default: return StringFormat(EventText[6], Text(TextData::UIInfoText, 74), value);
    }
}

void EventIconObj::SetEvent(const SysOpConEvtData& data) {
    if (tk::TextMesh* mesh = text.get()) mesh->setText(get_EventString(data));
}

void EventIconObj::SetEvent(const std::vector<SysOpConEvtData>& list) {
    // An empty list leaves the previous text and plate as they were.
    if (list.empty()) return;
    std::string lines = StringFormat(EventText[0], Text(TextData::EventUIText, 0));
    // EventText[1] begins with a line break, so each entry lands on its own line below the
    // heading.
    for (const SysOpConEvtData& data : list) lines += StringFormat(EventText[1], get_EventString(data));
    tk::TextMesh* mesh = text.get();
    if (!mesh) return;
    mesh->setText(lines);
    mesh->setAnchor(tk::TextAnchor::UpperLeft);
    mesh->setAlignment(tk::TextAlignment::Left);
    if (MoveScale* pulse = moveScale.get()) {
        // Stopping the pulse could leave the badge at a scale between its limits, so the scale is
        // put back to one.
        pulse->setEnabled(false);
        pulse->transform().setLocalScale(eng::Vector3::one());
    }
    if (tk::SlicedSprite* plate = BackImg.get()) {
        // Measured only after the new text is set, since the plate must fit that text.
        const eng::Vector2 size = mesh->localSize();
        plate->object()->SetActive(true);
        // Fractions are cut before the padding is added: a text of 100.6 by 40.2 gives a plate of
        // 125 by 65.
        plate->SetDimensions(int(size.x) + kPlatePadding, int(size.y) + kPlatePadding);
        // The plate centred on the text, which now hangs from its upper-left corner.
        const eng::Vector3 at = mesh->transform().localPosition();
        // For a text at (0, 0) sized 100 by 40 the plate's centre is (50, -20); its own z is kept,
        // so its depth against the caption does not change.
        plate->transform().setLocalPosition({at.x + size.x / 2.f, at.y - size.y / 2.f, plate->transform().localPosition().z});
    }
}

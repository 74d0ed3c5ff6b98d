/*
 * Shows the players of the lobby as walkers, each with a name plate and a chat bubble above it.
 * Init finds the walker's agent and animation, hangs a plate on it and hands the plate the record.
 * Move then sends the agent off with the run clip, and Update watches for the arrival, stores the
 * new position and goes back to idle. The plate keeps its own tilt and bubble timer frame by
 * frame. Lookups may come back empty, so the code checks them before use.
 */
#include "screens/lobby/LobbyUnit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include "data/text/CsFormat.h"

#include "battle/flow/CastleManager.h"
#include "data/context/GameContext.h"
#include "data/text/TextDataShared.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "toolkit/FontMetrics.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/ScreenParts.h"

using ui::Show;

namespace {

// Local to the walker, while the tilt below is set as a world rotation and so needs setting again
// when the walker turns.
constexpr eng::Vector3 kPlatePos{0.f, 3.54f, 0.f};
constexpr eng::Vector3 kPlateTilt{320.f, 0.f, 0.f};
constexpr float kBubbleHeight = 50.f, kBubbleMinWidth = 100.f;

// Code point ranges of the Unicode category OtherLetter (Lo) in the scripts players write their
// names and chat in: Hebrew, Arabic, the Indic scripts, Thai, Lao, Tibetan, Hangul, kana, Bopomofo,
// the CJK ideographs and Yi. Modifier letters among them (the kana length mark, the iteration marks)
// are Lm and weigh as other characters.
struct Range {
    // Both ends belong to the range; a single letter is written with first equal to last.
    char32_t first, last;
};
// CharWeight searches this by halves, so the ranges must stay in ascending order without overlap.
// The count must match the entries: a larger one would leave zero ranges at the end and break the
// order.
constexpr std::array<Range, 44> kOtherLetter{{
    {0x05D0, 0x05EA},   {0x05EF, 0x05F2},   {0x0620, 0x063F},   {0x0641, 0x064A},   {0x066E, 0x066F},
    {0x0671, 0x06D3},   {0x0904, 0x0939},   {0x0958, 0x0961},   {0x0985, 0x09B9},   {0x0E01, 0x0E30},
    {0x0E32, 0x0E33},   {0x0E40, 0x0E45},   {0x0E81, 0x0EB0},   {0x0F40, 0x0F6C},   {0x1100, 0x11FF},
    {0x3006, 0x3006},   {0x303C, 0x303C},   {0x3041, 0x3096},   {0x309F, 0x309F},   {0x30A1, 0x30FA},
    {0x30FF, 0x30FF},   {0x3105, 0x312F},   {0x3131, 0x318E},   {0x31A0, 0x31BF},   {0x31F0, 0x31FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA014},   {0xA016, 0xA48C},   {0xA960, 0xA97C},
    {0xAC00, 0xD7A3},   {0xD7B0, 0xD7C6},   {0xD7CB, 0xD7FB},   {0xF900, 0xFA6D},   {0xFA70, 0xFAD9},
    {0xFF66, 0xFF6F},   {0xFF71, 0xFF9D},   {0xFFA0, 0xFFBE},   {0xFFC2, 0xFFDC},   {0x20000, 0x2A6DF},
    {0x2A700, 0x2EBE0}, {0x2F800, 0x2FA1D}, {0x30000, 0x3134A}, {0x31350, 0x323AF},
}};

bool MapLoaded() { return CastleManager::instance().nowMapID() == LobbyUnit::kLobbyMapId; }

}  // namespace

// ---------------------------------------------------------------- name plate

void LobbyUnitChat::RegisterLayout() {
    tk::Layouts::RegisterDefault(kResource, [] {
        using tk::Layouts;
        // Awake finds the labels and the bubble by these node names, so a name changed here must
        // change there too.
        eng::Object* root = Layouts::Node(nullptr, "UnitUserName");
        Layouts::Label(root, "NickShadow", {1.f, -1.f, 0.f})->GetComponent<tk::TextMesh>()->setRichText(true);
        Layouts::Label(root, "Nick", {0.f, 0.f, -1.f})->GetComponent<tk::TextMesh>()->setRichText(true);
        eng::Object* back = Layouts::Node(root, "ChatBack", {0.f, 40.f, 0.f});
        auto* sprite = back->AddComponent<tk::SlicedSprite>();
        sprite->setSpriteName("Lobby_ChatBack");
        sprite->SetDimensions(int(kBubbleMinWidth), int(kBubbleHeight));
        Layouts::Label(back, "ChatText", {0.f, 0.f, -1.f});
        // Added last, when the children that Awake looks up by path are in place.
        root->AddComponent<LobbyUnitChat>();
        return root;
    });
}

void LobbyUnitChat::Awake() {
    eng::Object* root = object();
    Nick_Text = ui::Optional<tk::TextMesh>(root, "Nick");
    NickShadow_Text = ui::Optional<tk::TextMesh>(root, "NickShadow");
    Chat_BackImg = ui::Optional<tk::SlicedSprite>(root, "ChatBack");
    Chat_Text = ui::Optional<tk::TextMesh>(root, "ChatBack/ChatText");
}

void LobbyUnitChat::Update() {
    // The plate is tilted to face the camera whichever way its walker turns: set again when the
    // walker's turn differs from the one it was last set under (a walker that only moves, or
    // stands, leaves it as it is).
    const eng::Transform* walker = transform().parent();
    // A plate without a parent counts as standing under the identity turn, so it is tilted once
    // and then left alone.
    const eng::Quaternion under = walker ? walker->rotation() : eng::Quaternion::identity();
    const bool same = m_tilted && under.x == m_tiltedUnder.x && under.y == m_tiltedUnder.y &&
                      under.z == m_tiltedUnder.z && under.w == m_tiltedUnder.w;
    if (!same) {
        static const eng::Quaternion kTilt = eng::Quaternion::Euler(kPlateTilt);
        transform().setRotation(kTilt);
        m_tiltedUnder = under;
        m_tilted = true;
    }
    if (ChatTimer <= 0.f) return;
    ChatTimer -= eng::Engine::instance().deltaTime();
    // The timer stops at exactly 0, so the bubble is hidden once per countdown and later frames
    // leave at the check above.
    if (ChatTimer <= 0.f) {
        ChatTimer = 0.f;
        Show(Chat_BackImg, false);
    }
}

void LobbyUnitChat::SetUI(const LobbyUnitData& record) {
    data = record;
    Show(Chat_BackImg, false);
    SetNickName();
}

void LobbyUnitChat::SetNickName() {
    const int32_t level = data.playerLv();
    // SetLv and SetNickData hold what was last written. A new plate starts from level 0 and an
    // empty name, so a record with just those values writes nothing.
    if (level == SetLv && data.NickName == SetNickData) return;
    SetLv = level;
    SetNickData = data.NickName;
    if (Nick_Text)
        Nick_Text->setText(StringFormat("<color=#489CFF><size=18>Lv{0}.</size><size=24>{1}</size></color>", level, SetNickData));
    // The shadow gets the same sizes but no colour tag, which keeps its own colour while the
    // glyphs line up with the name.
    if (NickShadow_Text) NickShadow_Text->setText(StringFormat("<size=18>Lv{0}.</size><size=24>{1}</size>", level, SetNickData));
}

void LobbyUnitChat::SetChatText(std::string_view text) {
    // The bubble shows at most a weight of 15, the "..." not counted. A further message restarts
    // the five seconds instead of adding to them.
    const std::string shown = GetShortString(text, kBubbleLimit, "");
    Show(Chat_BackImg, true);
    ChatTimer = kBubbleSeconds;
    if (!Chat_Text) return;
    Chat_Text->setText(shown);
    // Measured after setText, since the width follows the new text. A localSize of 40 gives 40 * 5
    // + 30 = 230 and puts the text at x = 10 - 230 = -220; a size of 10 gives 80, which is raised
    // to 100, with x = -90.
    const float width = std::max(kBubbleMinWidth, Chat_Text->localSize().x * 5.f + 30.f);
    if (Chat_BackImg) Chat_BackImg->SetDimensions(int(width), int(kBubbleHeight));
    eng::Vector3 p = Chat_Text->transform().localPosition();
    p.x = 10.f - width;
    Chat_Text->transform().setLocalPosition(p);
}

bool LobbyUnitChat::bubbleShown() const { return Chat_BackImg && Chat_BackImg->object()->activeSelf(); }

float LobbyUnitChat::CharWeight(char32_t c) {
    // Finds the first range that starts after c; the one before it is the only range that can hold
    // c. For 0x0640 that is 0x0620 to 0x063F, which ends too early, so the weight is 1.
    auto it = std::upper_bound(kOtherLetter.begin(), kOtherLetter.end(), c,
                               [](char32_t v, const Range& r) { return v < r.first; });
    if (it == kOtherLetter.begin()) return 1.f;
    --it;
    return c <= it->last ? 1.85f : 1.f;
}

std::string LobbyUnitChat::GetShortString(std::string_view text, float limit, std::string_view suffix) {
    // Counting and cutting whole code points keeps a UTF-8 sequence from being split. With limit
    // 15, eight Hangul syllables weigh 14.8 and fit; a ninth makes 16.65, so the first eight are
    // returned with "...".
    const std::u32string points = tk::ToU32(text);
    float sum = 0.f;
    for (size_t i = 0; i < points.size(); ++i) {
        sum += CharWeight(points[i]);
        if (sum > limit) return tk::ToUtf8(std::u32string_view(points).substr(0, i)) + "...";
    }
    return tk::ToUtf8(points) + std::string(suffix);
}

// ---------------------------------------------------------------- walker

void LobbyUnit::Init(const LobbyUnitData& record) {
    // Call it once per walker, with the model already attached: the agent and animation are looked
    // up here only, and each call hangs up another plate.
    unitdata = record;
    AssetIdx = record.AssetIdx();
    nav = eng::Ref<eng::NavMeshAgent>(object()->GetComponentInChildren<eng::NavMeshAgent>(true));
    ani = eng::Ref<eng::Animation>(object()->GetComponentInChildren<eng::Animation>(true));
    anistate = AniState::IDLE;
    if (eng::Animation* a = ani.get())
        for (AniState loop : {AniState::RUN, AniState::IDLE})
            if (eng::AnimationState* s = a->state(TextDataShared::Unit_AniName[size_t(loop)])) s->wrapMode = eng::WrapMode::Loop;
    if (eng::NavMeshAgent* agent = nav.get()) {
        agent->setEnabled(true);
        agent->speed = kSpeed;
        agent->acceleration = kAcceleration;
        agent->angularSpeed = kTurnSpeed;
        // The lobby's walkers go straight to their point: each faces it once as it sets off
        // (Move) instead of being turned again every frame, which would also re-pin its plate
        // and its held rotations every frame of the walk.
        agent->updateRotation = false;
    }
    if (eng::Object* plate = tk::Layouts::Instantiate(LobbyUnitChat::kResource)) {
        plate->SetParent(object(), false);
        NickTrans = &plate->transform();
        NickTrans->setLocalPosition(kPlatePos);
        unitUi = eng::Ref<LobbyUnitChat>(plate->GetComponent<LobbyUnitChat>());
        if (LobbyUnitChat* chat = unitUi.get()) chat->SetUI(unitdata);
    }
}

void LobbyUnit::RefreshUnit() {
    // Change unitdata first, then call this. Unlike SetUI it leaves an open chat bubble showing.
    if (LobbyUnitChat* chat = unitUi.get()) {
        chat->data = unitdata;
        chat->SetNickName();
    }
}

void LobbyUnit::Move(const eng::Vector3& position) {
    if (!MapLoaded()) return;
    PlayAni(AniState::RUN);
    StartPosition = transform().position();
    MovePosition = position;
    if (eng::NavMeshAgent* agent = nav.get()) {
        // Stop and an arrival both switch the agent off, so it has to be enabled again before it
        // is given a destination.
        agent->setEnabled(true);
        agent->SetDestination(position);
        // Only the horizontal direction counts, so the walker stays upright on a slope. A target
        // straight above, below or on the spot has no direction to normalize, and the old facing
        // is kept.
        const eng::Vector3 to = position - agent->transform().position();
        if (std::fabs(to.x) > 1e-6f || std::fabs(to.z) > 1e-6f)
            agent->transform().setRotation(eng::Quaternion::LookRotation(eng::Vector3(to.x, 0.f, to.z).normalized()));
    }
}

void LobbyUnit::Stop() {
    // The clip and anistate stay as they are; Update passes over a disabled agent until Move
    // enables it again.
    if (eng::NavMeshAgent* agent = nav.get(); agent && agent->enabled()) agent->setEnabled(false);
}

void LobbyUnit::PlayAni(AniState state) {
    eng::Animation* a = ani.get();
    if (!a) return;
    const char* clip = TextDataShared::Unit_AniName[size_t(state)];
    // anistate changes only when the clip exists, so it names the clip that was really started.
    if (!a->state(clip)) {
        platform::Log::Error("ERROR IS NULL _anistate : " + std::to_string(int(state)));
        return;
    }
    a->CrossFade(clip);
    anistate = state;
}

void LobbyUnit::Update() {
    if (anistate != AniState::RUN) return;
    eng::NavMeshAgent* agent = nav.get();
    // The map is asked only of a walker that has arrived: a walking crowd asks every frame.
    if (!agent || !agent->enabled() || agent->remainingDistance() > 0.f || !MapLoaded()) return;
    // The remaining distance alone does not count as arrival: the walker must also stand less than
    // 5 units from the destination.
    if (eng::Vector3::Distance(agent->destination(), transform().position()) < kArrival) {
        unitdata.startPos = transform().position();
        // The manager's record gets the stopping point as well, so both copies agree. A player no
        // longer in the list is passed over.
        if (auto it = LobbyManager::instance().lobbyUnitLst.find(unitdata.UserID); it != LobbyManager::instance().lobbyUnitLst.end())
            it->second.startPos = unitdata.startPos;
        agent->setEnabled(false);
        PlayAni(AniState::IDLE);
    }
}

// ---------------------------------------------------------------- rotation pin

void LobbyUnitAutoRot::Awake() { m_Trans = &transform(); }

void LobbyUnitAutoRot::Update() {
    // The rotation is written only when it differs, which spares the transform a write on frames
    // where nothing turned it.
    if (m_Trans && m_Trans->rotation() != m_BaseRot) m_Trans->setRotation(m_BaseRot);
}

namespace {
// Exists for its initialiser, which hands RegisterLayout to AddScreenLayouts during static
// initialisation.
const bool kLayoutsAdded = AddScreenLayouts("lobby/LobbyUnit", &LobbyUnitChat::RegisterLayout);
}  // namespace

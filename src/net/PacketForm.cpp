/*
 * Collects the members of a request in a JSON object and hands them out as one form field named
 * Params. Construction takes a sequence number from a shared counter, and the AddData overloads
 * all end in put, which writes into m_dic. The first form() call with data turns the object into
 * text and keeps the result, so members must be added before it; later ones show up in dic_data()
 * but not in the form until clear() is called. In debug mode the text is logged after
 * RedactSecrets has masked the secret values.
 */
#include "net/PacketForm.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "data/CsMath.h"
#include "data/context/GameContext.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

// The number the next new form will take. It is shared by all forms.
int32_t PacketForm::gNSeqIndex = 1;

namespace {
// Gives GameContext a function that puts the counter back to its starting value of 1.
GameContext::State g_state("PacketForm", [] { PacketForm::gNSeqIndex = 1; });
}  // namespace

namespace {

// Returns the current number and moves the counter on: the first call gives 1 and leaves 2.
int32_t TakeSeq() {
    const int32_t seq = PacketForm::gNSeqIndex;
    // The counter is a 32-bit int that wraps, never a fault.
    PacketForm::gNSeqIndex = cs::WrapAdd(seq, 1);
    return seq;
}

// A float goes out as its shortest decimal text ("0.1", not 0.100000001490116).
JsonValue FloatNumber(float value) {
    std::array<char, 64> text{};
    // One byte is held back because to_chars writes no terminator and strtod needs one.
    auto [end, ec] = std::to_chars(text.data(), text.data() + text.size() - 1, value);
    if (ec != std::errc()) return JsonValue(static_cast<double>(value));
    *end = '\0';
    return JsonValue(std::strtod(text.data(), nullptr));
}

std::string KeyText(NetJsonKey key) { return std::string(NetJsonKeyName(key)); }

// Members whose values must not reach the local log.
constexpr std::array<std::string_view, 8> kSecretKeys = {
    "SessionID", "PNID", "KakaoID", "Token", "Signature", "Result", "Receipt", "Payload",
};

// Counts the backslashes directly in front of pos and stops at the start of the text. If a letter
// and two backslashes precede a quote at index 3, the result is 2.
size_t BackslashRunBefore(std::string_view text, size_t pos) {
    size_t n = 0;
    while (pos > n && text[pos - n - 1] == '\\') ++n;
    return n;
}

}  // namespace

// Each form built this way uses up a number; copies and moves carry over the number of their
// source.
PacketForm::PacketForm() : m_dic(std::make_unique<JsonValue>(JsonValue::object())) {
    m_seq = TakeSeq();
    put(KeyText(NetJsonKey::Seq), JsonValue(m_seq));
}

// The argument only selects this overload and its value is ignored. The user and session ids are
// read now, so a later change of either does not reach this form.
PacketForm::PacketForm(bool /*base*/) : PacketForm() {
    put(KeyText(NetJsonKey::UserID), JsonValue(UserMain::instance().UserID()));
    put(KeyText(NetJsonKey::SessionID), JsonValue(URLData::SessionID));
}

PacketForm::~PacketForm() = default;

// Copies the JSON object itself, so later changes to one form do not show in the other. A source
// whose object was moved away yields an empty one.
PacketForm::PacketForm(const PacketForm& other)
    : m_dic(std::make_unique<JsonValue>(other.m_dic ? *other.m_dic : JsonValue::object())),
      m_jsonData(other.m_jsonData),
      m_wwwForm(other.m_wwwForm),
      m_formMade(other.m_formMade),
      m_seq(other.m_seq) {}

// The text and the finished form come along too, so the target hands out the same Params as its
// source.
PacketForm& PacketForm::operator=(const PacketForm& other) {
    if (this != &other) {
        m_dic = std::make_unique<JsonValue>(other.m_dic ? *other.m_dic : JsonValue::object());
        m_jsonData = other.m_jsonData;
        m_wwwForm = other.m_wwwForm;
        m_formMade = other.m_formMade;
        m_seq = other.m_seq;
    }
    return *this;
}

// Leaves the source without its JSON object; put, dic_data, isPostData and clear all allow for
// that null pointer.
PacketForm::PacketForm(PacketForm&& other) noexcept
    : m_dic(std::move(other.m_dic)),
      m_jsonData(std::move(other.m_jsonData)),
      m_wwwForm(std::move(other.m_wwwForm)),
      m_formMade(other.m_formMade),
      m_seq(other.m_seq) {}

PacketForm& PacketForm::operator=(PacketForm&& other) noexcept {
    if (this != &other) {
        m_dic = std::move(other.m_dic);
        m_jsonData = std::move(other.m_jsonData);
        m_wwwForm = std::move(other.m_wwwForm);
        m_formMade = other.m_formMade;
        m_seq = other.m_seq;
    }
    return *this;
}

// Writing a key again replaces its value, so the last AddData wins.
void PacketForm::put(std::string_view key, JsonValue value) {
    if (!m_dic) m_dic = std::make_unique<JsonValue>(JsonValue::object());
    (*m_dic)[std::string(key)] = std::move(value);
}

void PacketForm::AddData(NetJsonKey key, int32_t value) { put(KeyText(key), JsonValue(value)); }
void PacketForm::AddData(NetJsonKey key, int64_t value) { put(KeyText(key), JsonValue(value)); }
void PacketForm::AddData(NetJsonKey key, bool value) { put(KeyText(key), JsonValue(value)); }
// Floats take the detour through FloatNumber; doubles are stored directly.
void PacketForm::AddData(NetJsonKey key, float value) { put(KeyText(key), FloatNumber(value)); }
void PacketForm::AddData(NetJsonKey key, double value) { put(KeyText(key), JsonValue(value)); }
void PacketForm::AddData(NetJsonKey key, const std::string& value) { put(KeyText(key), JsonValue(value)); }
void PacketForm::AddData(NetJsonKey key, std::string_view value) { put(KeyText(key), JsonValue(std::string(value))); }
// A null pointer is stored as an empty string, since std::string must not be built from null.
void PacketForm::AddData(NetJsonKey key, const char* value) { put(KeyText(key), JsonValue(std::string(value ? value : ""))); }
void PacketForm::AddData(NetJsonKey key, const std::vector<int32_t>& value) { put(KeyText(key), JsonValue(value)); }
void PacketForm::AddData(NetJsonKey key, const std::vector<int64_t>& value) { put(KeyText(key), JsonValue(value)); }
void PacketForm::AddData(NetJsonKey key, const std::vector<std::vector<int32_t>>& value) {
    put(KeyText(key), JsonValue(value));
}
void PacketForm::AddData(NetJsonKey key, const JsonValue& value) { put(KeyText(key), value); }

void PacketForm::AddData(std::string_view key, int32_t value) { put(key, JsonValue(value)); }
void PacketForm::AddData(std::string_view key, int64_t value) { put(key, JsonValue(value)); }
void PacketForm::AddData(std::string_view key, bool value) { put(key, JsonValue(value)); }
void PacketForm::AddData(std::string_view key, float value) { put(key, FloatNumber(value)); }
void PacketForm::AddData(std::string_view key, double value) { put(key, JsonValue(value)); }
void PacketForm::AddData(std::string_view key, const std::string& value) { put(key, JsonValue(value)); }
void PacketForm::AddData(std::string_view key, std::string_view value) { put(key, JsonValue(std::string(value))); }
void PacketForm::AddData(std::string_view key, const char* value) { put(key, JsonValue(std::string(value ? value : ""))); }
void PacketForm::AddData(std::string_view key, const std::vector<int32_t>& value) { put(key, JsonValue(value)); }
void PacketForm::AddData(std::string_view key, const std::vector<int64_t>& value) { put(key, JsonValue(value)); }
void PacketForm::AddData(std::string_view key, const std::vector<std::vector<int32_t>>& value) {
    put(key, JsonValue(value));
}
void PacketForm::AddData(std::string_view key, const JsonValue& value) { put(key, value); }

// The static empty object gives the returned reference something to refer to when m_dic is null.
const JsonValue& PacketForm::dic_data() const {
    static const JsonValue kEmpty = JsonValue::object();
    return m_dic ? *m_dic : kEmpty;
}

// False for a form that was cleared or moved from, until something is added again.
bool PacketForm::isPostData() const { return m_dic && !m_dic->empty(); }

// Renews the text from the current members but does not touch a form already made. Without members
// the old text stays.
void PacketForm::MakeJsonData() {
    if (isPostData()) m_jsonData = JsonDump(*m_dic);
}

const std::vector<platform::HttpFormField>& PacketForm::form() {
    if (!m_formMade && isPostData()) {
        // Text from an earlier MakeJsonData call is used as it stands, so members added since that
        // call are not in it.
        if (m_jsonData.empty()) MakeJsonData();
        m_wwwForm = {{"Params", m_jsonData}};
        m_formMade = true;
        if (TextData::debug) {
            char time[32];
            std::snprintf(time, sizeof time, "%.3f", eng::Engine::instance().time());
            platform::Log::Debug("jsonData = " + RedactSecrets(m_jsonData) + " time " + time);
        }
    }
    return m_wwwForm;
}

// Removes Seq along with the rest and takes no new number, so a form filled again after this has
// no Seq unless the caller adds one.
void PacketForm::clear() {
    if (m_dic) m_dic->clear();
    m_jsonData.clear();
    m_wwwForm.clear();
    m_formMade = false;
    m_seq = 0;
}

// Works on the raw text instead of parsing it, so it also finds members of JSON that sits escaped
// inside a string. For example {"Token":"abc"} becomes {"Token":"***"}.
std::string PacketForm::RedactSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Everything before this index is already in out or was replaced by the mask.
    size_t copied = 0;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != '"') continue;
        // A member name starts right after a quote (of any nesting level).
        std::string_view rest = text.substr(pos + 1);
        std::string_view key;
        for (std::string_view secret : kSecretKeys) {
            // The name must be followed by a quote or a backslash, so "TokenX" does not match
            // Token. The strict size test keeps that extra character within the text.
            if (rest.size() > secret.size() && rest.substr(0, secret.size()) == secret &&
                (rest[secret.size()] == '"' || rest[secret.size()] == '\\')) {
                key = secret;
                break;
            }
        }
        if (key.empty()) continue;
        size_t p = pos + 1 + key.size();
        // The closing quote of the name, then the colon.
        while (p < text.size() && (text[p] == '\\' || text[p] == '"')) ++p;
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n')) ++p;
        // Without a colon the word was a value and not a member name, so nothing is masked.
        if (p >= text.size() || text[p] != ':') continue;
        ++p;
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n')) ++p;
        if (p >= text.size()) break;
        size_t valueStart = 0;
        size_t valueEnd = 0;
        if (text[p] == '"' || text[p] == '\\') {
            // A string value: its opening quote has `level` backslashes in front; it closes at the
            // next quote with exactly that many (quotes inside it carry more).
            size_t q = p;
            while (q < text.size() && text[q] == '\\') ++q;
            if (q >= text.size() || text[q] != '"') continue;
            // In JSON nested one level deep the value opens with \" and has level 1. A quote
            // inside it carries three backslashes and is passed over; the next one with a single
            // backslash closes it.
            const size_t level = q - p;
            valueStart = q + 1;
            // If no closing quote is found, as in text that was cut off, everything up to the end
            // is masked.
            valueEnd = text.size();
            for (size_t c = valueStart; c < text.size(); ++c) {
                if (text[c] == '"' && BackslashRunBefore(text, c) == level) {
                    // Stops before the closing quote's own backslashes, so they stay in the
                    // output.
                    valueEnd = c - level;
                    break;
                }
            }
        } else if (text[p] == '-' || (text[p] >= '0' && text[p] <= '9')) {
            // A number: masked too, except for "Result", a plain outcome flag when numeric.
            if (key == "Result") continue;
            // Takes in all characters a JSON number can have, so 12345 or -1.5e+3 is replaced as a
            // whole.
            valueStart = p;
            valueEnd = p;
            while (valueEnd < text.size() &&
                   (std::isdigit(static_cast<unsigned char>(text[valueEnd])) || text[valueEnd] == '-' ||
                    text[valueEnd] == '+' || text[valueEnd] == '.' || text[valueEnd] == 'e' || text[valueEnd] == 'E'))
                ++valueEnd;
        } else {
            continue;
        }
        if (valueEnd < valueStart) valueEnd = valueStart;
        out.append(text.substr(copied, valueStart - copied));
        out.append("***");
        copied = valueEnd;
        // The loop adds one, so scanning goes on exactly at valueEnd and the masked value is not
        // searched.
        pos = valueEnd > 0 ? valueEnd - 1 : 0;
    }
    // Adds what follows the last mask, or the whole text if nothing was masked.
    out.append(text.substr(copied));
    return out;
}

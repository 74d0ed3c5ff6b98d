/*
 * Loads the code-to-text pairs from a JSON array into a map once, in the constructor, and answers
 * later lookups from that map alone. After a language change the stored texts stay as they were
 * loaded, while getErrMsg follows the new language when it chooses its layout, so a new object is
 * needed to reread the texts.
 */
#include "data/text/NetErrData.h"

#include <nlohmann/json.hpp>

#include "app/ResourceManager.h"
#include "data/text/CsFormat.h"
#include "data/text/SupportLanguage.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "platform/Log.h"

namespace {

constexpr std::string_view kFileName = "NetErrCode";

void LogSkipped(size_t index, std::string_view why) {
    platform::Log::Error("NetErrCode: entry " + std::to_string(index) + " skipped, " + std::string(why));
}

}  // namespace

NetErrData::NetErrData() {
    const std::optional<std::string> text = ResourceManager::LoadLocalText(CurrentLanguage::Get(), kFileName);
    if (!text) return;

    JsonValue root;
    if (!JsonParse(*text, root) || !root.is_array()) {
        platform::Log::Error("NetErrCode: not a JSON array of {IDX, Text}; no error texts loaded");
        return;
    }

    for (size_t i = 0; i < root.size(); ++i) {
        const JsonValue& entry = root[i];
        if (!entry.is_object()) {
            LogSkipped(i, "not an object");
            continue;
        }
        const auto idx = entry.find(JsonKey::IDX);
        int32_t code = 0;
        // The test against end() must come first, because the later tests dereference idx.
        if (idx == entry.end() || idx->is_null() || !JsonDecode::TryToInt(*idx, code)) {
            LogSkipped(i, "IDX is not an integer");
            continue;
        }
        const auto message = entry.find(JsonKey::Text);
        std::string value;
        if (message == entry.end() || !JsonDecode::TryToString(*message, value)) {
            LogSkipped(i, "no Text");
            continue;
        }
        // A repeated code: the later entry corrects the earlier one.
        m_aErrResultText[code] = std::move(value);
    }
}

std::string NetErrData::getErrMsg(int32_t code) const {
    platform::Log::Error("getErrMsg :" + std::to_string(code));
    const auto it = m_aErrResultText.find(code);
    if (it == m_aErrResultText.end()) return StringFormat(ErrorMsgCode, code);
    // Only a listed code gets this far. With code 12 and the text "Busy", English gives "Busy" and
    // Japanese gives "Busy", an empty line and "( 12 )".
    const SupportLanguage language = CurrentLanguage::Get();
    if (language == SupportLanguage::ko || language == SupportLanguage::en) return it->second;
    return StringFormat(ErrorMsgText, it->second, code);
}

std::string NetErrData::getResultCodeMsg(int32_t code) const {
    const auto it = m_aErrResultText.find(code);
    if (it == m_aErrResultText.end()) return StringFormat(ResultMsgCode, code);
    return it->second;
}

#pragma once
// The body of one web request: a string-keyed table written as one JSON object into the single
// form field "Params". Every form takes the next number of the shared sequence counter when it is
// made, whether it is ever sent or not.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/wire/Json.h"
#include "data/wire/NetJsonKey.h"
#include "platform/Http.h"

class PacketForm {
public:
    // The request sequence counter shared by every form (and the chat shout). Starts at 1 and is
    // never reset, not even by a restart of the game.
    static int32_t gNSeqIndex;

    // The plain form of the pre-login requests, error reports and the server list: "Seq" alone.
    PacketForm();
    // The base form: "Seq", "UserID" (64-bit, the signed-in player) and "SessionID". The flag is
    // historic and changes nothing.
    explicit PacketForm(bool base);
    ~PacketForm();
    PacketForm(const PacketForm& other);
    PacketForm& operator=(const PacketForm& other);
    PacketForm(PacketForm&& other) noexcept;
    PacketForm& operator=(PacketForm&& other) noexcept;

    // A key added twice keeps its first position and its last value.
    void AddData(NetJsonKey key, int32_t value);
    void AddData(NetJsonKey key, int64_t value);
    void AddData(NetJsonKey key, bool value);
    void AddData(NetJsonKey key, float value);
    void AddData(NetJsonKey key, double value);
    void AddData(NetJsonKey key, const std::string& value);
    void AddData(NetJsonKey key, std::string_view value);
    void AddData(NetJsonKey key, const char* value);
    void AddData(NetJsonKey key, const std::vector<int32_t>& value);
    void AddData(NetJsonKey key, const std::vector<int64_t>& value);
    void AddData(NetJsonKey key, const std::vector<std::vector<int32_t>>& value);
    void AddData(NetJsonKey key, const JsonValue& value);  // objects, lists of objects

    void AddData(std::string_view key, int32_t value);
    void AddData(std::string_view key, int64_t value);
    void AddData(std::string_view key, bool value);
    void AddData(std::string_view key, float value);
    void AddData(std::string_view key, double value);
    void AddData(std::string_view key, const std::string& value);
    void AddData(std::string_view key, std::string_view value);
    void AddData(std::string_view key, const char* value);
    void AddData(std::string_view key, const std::vector<int32_t>& value);
    void AddData(std::string_view key, const std::vector<int64_t>& value);
    void AddData(std::string_view key, const std::vector<std::vector<int32_t>>& value);
    void AddData(std::string_view key, const JsonValue& value);

    // The payload table (a JSON object, insertion-ordered).
    const JsonValue& dic_data() const;
    // The "Seq" this form took; 0 for an emptied form.
    int32_t seq() const { return m_seq; }

    // Writes the table's JSON text into jsonData when the table is not empty.
    void MakeJsonData();
    const std::string& jsonData() const { return m_jsonData; }
    const std::string& sendJsonData() const { return m_jsonData; }
    bool isPostData() const;
    // The HTTP form, made on first read (when the table is not empty): the one field "Params".
    const std::vector<platform::HttpFormField>& form();

    // Drops the table, its text and the form (a destroyed request record).
    void clear();

    // The text with the values of secret members (session ids, platform and device ids, tokens,
    // store receipts and signatures) masked, for the debug log. Works on JSON text and on JSON
    // text nested in string values, whole or cut off.
    static std::string RedactSecrets(std::string_view text);

private:
    void put(std::string_view key, JsonValue value);

    std::unique_ptr<JsonValue> m_dic;
    std::string m_jsonData;
    std::vector<platform::HttpFormField> m_wwwForm;
    bool m_formMade = false;
    int32_t m_seq = 0;
};

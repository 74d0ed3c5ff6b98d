#include "net/TableReply.h"

#include <nlohmann/json.hpp>

#include <string>

#include "data/wire/JsonKey.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    void space() {
        while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) ++m_pos;
    }
    bool eat(char c) {
        space();
        if (m_pos >= m_text.size() || m_text[m_pos] != c) return false;
        ++m_pos;
        return true;
    }
    bool peek(char c) {
        space();
        return m_pos < m_text.size() && m_text[m_pos] == c;
    }
    bool atEnd() {
        space();
        return m_pos == m_text.size();
    }

    // A string token, quotes included; its text unescaped into `out`.
    bool string(std::string& out) {
        space();
        const size_t start = m_pos;
        if (!skipString()) return false;
        const std::string_view token = m_text.substr(start, m_pos - start);
        if (token.find('\\') == std::string_view::npos) {
            out.assign(token.substr(1, token.size() - 2));
            return true;
        }
        JsonValue decoded;
        if (!JsonParse(token, decoded) || !decoded.is_string()) return false;
        out = decoded.get<std::string>();
        return true;
    }

    // The bytes of one value: containers through their matching bracket (strings skipped whole),
    // scalars up to the next separator. Containers are only checked for balance here; whoever
    // reads them checks the rest.
    bool value(std::string_view& out) {
        space();
        const size_t start = m_pos;
        if (m_pos >= m_text.size()) return false;
        const char first = m_text[m_pos];
        if (first == '{' || first == '[') {
            std::vector<char> open;
            while (m_pos < m_text.size()) {
                const char c = m_text[m_pos];
                if (c == '"') {
                    if (!skipString()) return false;
                    continue;
                }
                ++m_pos;
                if (c == '{' || c == '[') {
                    open.push_back(c);
                } else if (c == '}' || c == ']') {
                    if (open.empty() || open.back() != (c == '}' ? '{' : '[')) return false;
                    open.pop_back();
                    if (open.empty()) break;
                }
            }
            if (!open.empty()) return false;
        } else if (first == '"') {
            if (!skipString()) return false;
        } else {
            while (m_pos < m_text.size()) {
                const char c = m_text[m_pos];
                if (c == ',' || c == '}' || c == ']' || IsSpace(c)) break;
                ++m_pos;
            }
            if (m_pos == start) return false;
        }
        out = m_text.substr(start, m_pos - start);
        return true;
    }

private:
    bool skipString() {
        if (m_pos >= m_text.size() || m_text[m_pos] != '"') return false;
        ++m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '\\') {
                ++m_pos;
            } else if (c == '"') {
                return m_pos <= m_text.size();
            } else if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
        }
        return false;
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

// Members of an object one by one: `each(name, bytes)`.
template <class Each>
bool Members(Scanner& s, Each each) {
    if (!s.eat('{')) return false;
    if (s.eat('}')) return true;
    std::string name;
    for (;;) {
        std::string_view bytes;
        if (!s.string(name) || !s.eat(':') || !s.value(bytes)) return false;
        if (!each(name, bytes)) return false;
        if (s.eat(',')) continue;
        return s.eat('}');
    }
}

}  // namespace

bool SplitTableReply(std::string_view text, JsonValue& envelope, std::vector<TableMember>& members) {
    envelope = JsonValue::object();
    members.clear();
    Scanner s(text);
    const bool read = Members(s, [&](const std::string& name, std::string_view bytes) {
        if (name == JsonKey::Data && bytes.front() == '{') {
            JsonValue& data = envelope[name];
            data = JsonValue::object();
            members.clear();
            Scanner inner(bytes);
            return Members(inner, [&](const std::string& member, std::string_view value) {
                const bool table = value.front() == '{';
                JsonValue decoded;
                if (!table && !JsonParse(value, decoded)) return false;
                auto it = members.begin();
                while (it != members.end() && it->name != member) ++it;
                if (it == members.end()) {
                    members.push_back({member, value});
                } else {
                    it->bytes = value;
                }
                if (table) {
                    data.erase(member);
                } else {
                    data[member] = std::move(decoded);
                }
                return true;
            });
        }
        JsonValue decoded;
        if (!JsonParse(bytes, decoded)) return false;
        if (name == JsonKey::Data) members.clear();
        envelope[name] = std::move(decoded);
        return true;
    });
    return read && s.atEnd();
}

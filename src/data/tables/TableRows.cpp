#include "data/tables/TableRows.h"

#include <simdjson.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <vector>

#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace od = simdjson::ondemand;

namespace {

// One parser and one padded copy of the message for every table read on the main thread: they
// grow to the largest message and are dropped after a large one.
struct Buffers {
    std::unique_ptr<od::parser> parser;
    std::unique_ptr<char[]> text;
    size_t capacity = 0;
    bool inUse = false;  // a TableMessage holds the parser's document
};

Buffers& Shared() {
    static Buffers buffers;
    return buffers;
}

simdjson::padded_string_view Padded(std::unique_ptr<char[]>& text, size_t& capacity, std::string_view bytes) {
    const size_t need = bytes.size() + simdjson::SIMDJSON_PADDING;
    if (capacity < need) {
        text.reset(new char[need]);
        capacity = need;
    }
    if (!bytes.empty()) std::memcpy(text.get(), bytes.data(), bytes.size());
    std::memset(text.get() + bytes.size(), 0, simdjson::SIMDJSON_PADDING);
    return simdjson::padded_string_view(text.get(), bytes.size(), capacity);
}

// Whether the whole document was read: nothing follows the value just walked.
bool AtEnd(od::document& doc) { return doc.current_location().error() == simdjson::OUT_OF_BOUNDS; }

// A cell from the parser's current value. False when the value's bytes are not JSON.
bool ReadCell(od::value& v, RowCell& c) {
    od::json_type type;
    if (v.type().get(type)) return false;
    switch (type) {
        case od::json_type::string: {
            c.raw = v.raw_json_token();
            if (v.get_string().get(c.text)) return false;
            c.kind = RowCell::Kind::String;
            return true;
        }
        case od::json_type::number: {
            c.raw = v.raw_json_token();
            od::number n;
            if (v.get_number().get(n)) {
                // A number this parser does not hold (beyond 64 bits, beyond double range): the
                // general decoder's verdict stands, and its value is read on use.
                JsonValue parsed;
                if (!JsonParse(c.raw, parsed) || !parsed.is_number()) return false;
                c.kind = RowCell::Kind::Other;
                return true;
            }
            switch (n.get_number_type()) {
                case simdjson::ondemand::number_type::signed_integer:
                    c.kind = RowCell::Kind::Int;
                    c.i = n.get_int64();
                    break;
                case simdjson::ondemand::number_type::unsigned_integer:
                    c.kind = RowCell::Kind::Uint;
                    c.u = n.get_uint64();
                    break;
                default:
                    c.kind = RowCell::Kind::Double;
                    c.d = n.get_double();
                    break;
            }
            return true;
        }
        case od::json_type::boolean: {
            bool b = false;
            if (v.get_bool().get(b)) return false;
            c.kind = b ? RowCell::Kind::True : RowCell::Kind::False;
            return true;
        }
        case od::json_type::null: {
            bool isNull = false;
            if (v.is_null().get(isNull) || !isNull) return false;
            c.kind = RowCell::Kind::Null;
            return true;
        }
        case od::json_type::array: {
            od::array a;
            if (v.get_array().get(a) || a.raw_json().get(c.raw)) return false;
            c.kind = RowCell::Kind::Array;
            return true;
        }
        case od::json_type::object: {
            od::object o;
            if (v.get_object().get(o) || o.raw_json().get(c.raw)) return false;
            c.kind = RowCell::Kind::Object;
            return true;
        }
    }
    return false;
}

}  // namespace

// The rows of the open message: the parser's document, walked once per pass.
class TableRowStream {
public:
    od::document doc;
    size_t valueOrdinal = 0;  // the "Value" member (counting repeats) that holds the rows
    size_t count = 0;
    od::array rows;
    od::array_iterator it;
    size_t next = 0;
    bool broken = false;
    std::vector<RowCell> cells;
    JsonValue held;

    // Back to the first row of the chosen "Value" member.
    bool seek() {
        doc.rewind();
        od::object object;
        if (doc.get_object().get(object)) return false;
        size_t ordinal = 0;
        for (auto field : object) {
            std::string_view key;
            if (field.unescaped_key().get(key)) return false;
            if (key != "Value" || ordinal++ != valueOrdinal) continue;
            od::value value;
            if (field.value().get(value) || value.get_array().get(rows)) return false;
            if (rows.begin().get(it)) return false;
            next = 0;
            return true;
        }
        return false;
    }

    RowSource row(size_t index) {
        RowSource source;
        if (!broken && index < next) broken = !seek();
        while (!broken && next < index) {
            ++it;
            ++next;
        }
        if (broken || index >= count) {
            source.unreadable = true;
            return source;
        }
        od::value value;
        od::json_type type;
        if ((*it).get(value) || value.type().get(type)) {
            broken = true;
            source.unreadable = true;
            return source;
        }
        if (type != od::json_type::array) {
            ++it;
            ++next;
            return source;
        }
        od::array columns;
        if (value.get_array().get(columns)) {
            broken = true;
            source.unreadable = true;
            return source;
        }
        cells.clear();
        for (auto element : columns) {
            od::value column;
            RowCell c;
            if (element.get(column) || !ReadCell(column, c)) {
                broken = true;
                source.unreadable = true;
                return source;
            }
            cells.push_back(c);
        }
        ++it;
        ++next;
        source.cells = cells.data();
        source.count = cells.size();
        source.isArray = true;
        return source;
    }

    const JsonValue& value(size_t index) {
        held = JsonValue();
        if (!broken && index < next) broken = !seek();
        while (!broken && next < index) {
            ++it;
            ++next;
        }
        if (broken || index >= count) return held;
        od::value value;
        std::string_view raw;
        od::json_type type;
        bool ok = !(*it).get(value) && !value.type().get(type);
        if (ok) {
            if (type == od::json_type::array) {
                od::array a;
                ok = !value.get_array().get(a) && !a.raw_json().get(raw);
            } else if (type == od::json_type::object) {
                od::object o;
                ok = !value.get_object().get(o) && !o.raw_json().get(raw);
            } else {
                raw = value.raw_json_token();
            }
        }
        if (!ok || !JsonParse(raw, held)) {
            broken = true;
            held = JsonValue();
            return held;
        }
        ++it;
        ++next;
        return held;
    }
};

// ---- TableRows ----

bool TableRows::isList() const { return m_stream ? true : m_json->is_array(); }

size_t TableRows::size() const {
    if (m_stream) return m_stream->count;
    return m_json->is_array() ? m_json->size() : 0;
}

RowSource TableRows::row(size_t index) const {
    if (m_stream) return m_stream->row(index);
    RowSource source;
    source.json = &(*m_json)[index];
    return source;
}

const JsonValue& TableRows::value(size_t index) const {
    if (m_stream) return m_stream->value(index);
    return (*m_json)[index];
}

// ---- TableMessage ----

TableMessage::TableMessage() = default;

TableMessage::~TableMessage() {
    if (m_stream) Shared().inUse = false;
}

TableMessage::Opened TableMessage::open(std::string_view bytes) {
    Buffers& shared = Shared();
    if (!shared.parser) shared.parser = std::make_unique<od::parser>();
    m_stream = std::make_unique<TableRowStream>();
    shared.inUse = true;
    TableRowStream& s = *m_stream;
    // A message from outside (a reply, or its cached copy) is held to the table caps before the
    // parser walks it: depth, values and members are bounded whatever the bytes say.
    std::string why;
    if (!JsonWithinLimits(bytes, kTableJsonLimits, &why)) {
        platform::Log::Error("TableMessage: " + why);
        return Opened::Unreadable;
    }
    if (shared.parser->iterate(Padded(shared.text, shared.capacity, bytes)).get(s.doc)) return Opened::Unreadable;
    od::json_type type;
    if (s.doc.type().get(type)) return Opened::Unreadable;
    if (type != od::json_type::object) return Opened::NotObject;
    od::object object;
    if (s.doc.get_object().get(object)) return Opened::Unreadable;
    size_t values = 0;
    bool lastIsList = false;
    size_t lastCount = 0;
    for (auto field : object) {
        std::string_view key;
        if (field.unescaped_key().get(key)) return Opened::Unreadable;
        if (key != "Value") continue;
        od::value value;
        od::json_type valueType;
        if (field.value().get(value) || value.type().get(valueType)) return Opened::Unreadable;
        ++values;
        lastIsList = valueType == od::json_type::array;
        if (!lastIsList) continue;
        // Counted on the way past: the rows are walked once here and once when they are read.
        od::array list;
        if (value.get_array().get(list)) return Opened::Unreadable;
        lastCount = 0;
        for (auto element : list) {
            if (element.error()) return Opened::Unreadable;
            ++lastCount;
        }
    }
    if (!AtEnd(s.doc)) return Opened::Unreadable;
    if (values == 0) return Opened::NoValue;
    if (!lastIsList) return Opened::NotList;
    s.valueOrdinal = values - 1;
    if (!s.seek()) return Opened::Unreadable;
    s.count = lastCount;
    return Opened::Ok;
}

TableRows TableMessage::rows() { return TableRows(TableRows::FromStream{}, *m_stream); }

namespace {

// Runs `read` over the bytes' document with the shared parser, or a parser of its own while a
// message is open.
template <class Read>
bool WithDocument(std::string_view bytes, Read read) {
    Buffers& shared = Shared();
    if (!shared.inUse) {
        if (!shared.parser) shared.parser = std::make_unique<od::parser>();
        od::document doc;
        if (shared.parser->iterate(Padded(shared.text, shared.capacity, bytes)).get(doc)) return false;
        return read(doc);
    }
    od::parser parser;
    std::unique_ptr<char[]> text;
    size_t capacity = 0;
    od::document doc;
    if (parser.iterate(Padded(text, capacity, bytes)).get(doc)) return false;
    return read(doc);
}

}  // namespace

bool TableMessage::ReadTableId(std::string_view bytes, int32_t& out) {
    out = 0;
    return WithDocument(bytes, [&out](od::document& doc) {
        od::object object;
        if (doc.get_object().get(object)) return false;
        RowCell id;
        bool found = false;
        for (auto field : object) {
            std::string_view key;
            if (field.unescaped_key().get(key)) return false;
            if (key != "TableId") continue;
            od::value value;
            RowCell c;
            if (field.value().get(value) || !ReadCell(value, c)) return false;
            id = c;
            found = true;
        }
        if (!AtEnd(doc) || !found) return false;
        return RowCellToInt(id, out);
    });
}

bool TableMessage::IsObject(std::string_view bytes) {
    return WithDocument(bytes, [](od::document& doc) {
        od::object object;
        if (doc.get_object().get(object)) return false;
        for (auto field : object) {
            std::string_view key;
            if (field.unescaped_key().get(key)) return false;
        }
        return AtEnd(doc);
    });
}

void TableMessage::ReleaseBuffers() {
    Buffers& shared = Shared();
    if (shared.inUse) return;
    shared.parser.reset();
    shared.text.reset();
    shared.capacity = 0;
}

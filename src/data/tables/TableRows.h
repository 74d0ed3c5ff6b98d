#pragma once
// The rows of one table message as the loaders read them: either decoded JSON (tests and callers
// that hold a value) or read straight from the message's bytes (the table replies and the cached
// copies), in which case no general JSON value is ever built for them.
//
// Rows are read in order; asking for row 0 again starts over. A RowSource stays valid until the
// next row is asked for.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/rows/RowReader.h"
#include "data/wire/Json.h"

class TableRowStream;

class TableRows {
public:
    // Implicit: a loader can be handed the rows as decoded JSON.
    TableRows(const JsonValue& rows) : m_json(&rows) {}  // NOLINT(google-explicit-constructor)

    bool isList() const;
    size_t size() const;
    RowSource row(size_t index) const;
    // Row `index` as decoded JSON, for the few rows that are not plain column lists; valid until
    // the next call.
    const JsonValue& value(size_t index) const;

private:
    friend class TableMessage;
    struct FromStream {};
    TableRows(FromStream, TableRowStream& stream) : m_stream(&stream) {}

    const JsonValue* m_json = nullptr;
    TableRowStream* m_stream = nullptr;
};

// The bytes of one table message ({"TableId": …, "Value": [rows…], …}), decoded with simdjson's
// On-Demand parser. A repeated member keeps its last value, as in the general decoder.
class TableMessage {
public:
    enum class Opened { Ok, NotObject, NoValue, NotList, Unreadable };

    // What opening a message learnt of it: which "Value" member holds the rows and how many there
    // are, tied to the message's bytes by their hash. Kept beside a cached copy that loaded, it
    // lets the very same bytes be opened again without holding them to the caps or walking them
    // first; bytes of another hash are opened as any others.
    //
    // The rows are then read a chunk of some kilobytes at a time, so the parser's buffers stay
    // small (they take about five times the bytes they read) and in the processor's cache.
    struct Shape {
        // A run of rows: the byte offset in the message of its first row, and that row's number.
        struct Chunk {
            size_t offset = 0;
            size_t row = 0;
        };
        uint64_t hash = 0;
        size_t valueOrdinal = 0;
        size_t count = 0;
        size_t rowsEnd = 0;  // offset of the bracket that closes the rows
        std::vector<Chunk> chunks;  // the first at row 0; none without rows

        std::string text() const;
        // Nothing for a text that is not one written by text().
        static std::optional<Shape> Parse(std::string_view text);
    };
    static uint64_t Hash(std::string_view bytes);
    // The same hash over bytes met a piece at a time (as a store reads them), with how many.
    class HashStream {
    public:
        HashStream();
        ~HashStream();
        HashStream(const HashStream&) = delete;
        HashStream& operator=(const HashStream&) = delete;
        void add(std::string_view piece);
        uint64_t value() const;
        size_t bytes() const { return m_bytes; }

    private:
        void* m_state;
        size_t m_bytes = 0;
    };

    TableMessage();
    ~TableMessage();
    TableMessage(const TableMessage&) = delete;
    TableMessage& operator=(const TableMessage&) = delete;

    // Bytes readable past a message's text that let the parser read it where it is instead of
    // copying it.
    static constexpr size_t kPadding = 64;

    // `readable`: the bytes readable from bytes.data(); with kPadding beyond the text it is read in
    // place (what lies there does not matter), else copied. `withinCaps`: the bytes were held to
    // the table caps already, as a member of a table reply that was held to them whole.
    // `known`: the shape these bytes had when they loaded before, trusted only when their hash
    // matches. `bytesHash`: the bytes' Hash when the caller has just computed it (they are not
    // hashed again).
    Opened open(std::string_view bytes, size_t readable = 0, bool withinCaps = false, const Shape* known = nullptr,
                const uint64_t* bytesHash = nullptr);
    // Valid after open() returned Ok, while this object lives.
    TableRows rows();
    // The open message's shape (its hash computed here unless open() had to).
    Shape shape(std::string_view bytes) const;

    // The last member "TableId" read as a 32-bit integer with the general rules; false when the
    // bytes are no object, the member is missing or it does not convert.
    static bool ReadTableId(std::string_view bytes, int32_t& out, size_t readable = 0);
    // Whether the bytes are one JSON object (its members are not looked into).
    static bool IsObject(std::string_view bytes, size_t readable = 0);

    // Drops the parser's buffers when a message grew them past a chunk's size (they grow to the
    // largest message read whole).
    static void ReleaseBuffers();

private:
    std::unique_ptr<TableRowStream> m_stream;
};

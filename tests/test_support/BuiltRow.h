#pragma once
// A table row type built from JSON text the way the store builds it; `ok` tells whether the reader
// accepted it, and the reader keeps its error text.
//
//   Built<UnitTableData> b("[42, 2, ...]");
//   ASSERT_TRUE(b.ok()) << b.reader.error();
#include <string>

#include <nlohmann/json.hpp>

#include "data/rows/RowReader.h"

template <class T>
struct Built {
    JsonValue json;
    RowReader reader;
    T row;
    explicit Built(const std::string& text) : json(JsonValue::parse(text)), reader(json, "Test"), row(reader) {}
    bool ok() const { return reader.ok(); }
};

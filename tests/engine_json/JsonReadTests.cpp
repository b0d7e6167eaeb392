// Reading parsed documents into game structs: defaults survive anything that is not a proper value.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace {

using engine::JsonValue;
using engine::JsonWriter;

// ASSERT_TRUE cannot be used in a function that returns a value, so a parse failure is recorded
// and an empty JsonValue returned, which reads as missing.
JsonValue Parse(std::string_view text) {
    engine::JsonError err;
    auto doc = engine::ParseJson(text, &err);
    EXPECT_TRUE(doc.has_value()) << err.ToString("test");
    return doc.value_or(JsonValue{});
}

// The defaults differ from int's 0 and from an empty string, so a field that was left alone can be
// told from one that was zeroed.
struct Cell {
    int x = -1;
    int y = -1;
    std::string kind = "empty";
};

// No test calls this by name. Reading a Cell through Read, ReadArray or FromJson reaches it by
// argument type, so it has to stay in the same namespace as Cell.
void ReadFields(const JsonValue& v, Cell& c) {
    v.Read("x", c.x);
    v.Read("y", c.y);
    v.Read("kind", c.kind);
}

// Covers scalars, a nested struct, and arrays of structs, numbers, strings and arrays. No default
// is zero, false or empty, so a reader that clears a field before failing is caught.
struct Level {
    std::string id = "none";
    int moves = 10;
    std::int64_t seed = 42;
    float timeLimit = 60.0f;
    double weight = 0.5;
    bool tutorial = true;
    Cell start;
    std::vector<Cell> cells = {Cell{}};
    std::vector<int> stars = {1, 2, 3};
    std::vector<std::string> tags = {"default"};
    std::vector<std::vector<int>> grid = {{9}};
};

// The results of the reads are ignored on purpose: a member that is absent or of the wrong kind
// simply leaves its default standing.
void ReadFields(const JsonValue& v, Level& l) {
    v.Read("id", l.id);
    v.Read("moves", l.moves);
    v.Read("seed", l.seed);
    v.Read("timeLimit", l.timeLimit);
    v.Read("weight", l.weight);
    v.Read("tutorial", l.tutorial);
    v.Read("start", l.start);
    v.ReadArray("cells", l.cells);
    v.ReadArray("stars", l.stars);
    v.ReadArray("tags", l.tags);
    v.ReadArray("grid", l.grid);
}

// Compares with a freshly built Level, so changed defaults are mostly followed; only the single
// "empty" cell is spelled out. Cell has no operator==, hence the checks field by field.
void ExpectDefaults(const Level& l) {
    const Level d;
    EXPECT_EQ(l.id, d.id);
    EXPECT_EQ(l.moves, d.moves);
    EXPECT_EQ(l.seed, d.seed);
    EXPECT_EQ(l.timeLimit, d.timeLimit);
    EXPECT_EQ(l.weight, d.weight);
    EXPECT_EQ(l.tutorial, d.tutorial);
    EXPECT_EQ(l.start.x, d.start.x);
    EXPECT_EQ(l.start.kind, d.start.kind);
    // Guards the index on the next line. A failure here leaves only this helper, not the test that
    // called it.
    ASSERT_EQ(l.cells.size(), 1u);
    EXPECT_EQ(l.cells[0].kind, "empty");
    EXPECT_EQ(l.stars, d.stars);
    EXPECT_EQ(l.tags, d.tags);
    EXPECT_EQ(l.grid, d.grid);
}

TEST(JsonRead, AbsentNullAndWrongKindKeepDefaults) {
    const char* documents[] = {
        "{}",
        R"({"id": null, "moves": null, "seed": null, "timeLimit": null, "weight": null, "tutorial": null,
            "start": null, "cells": null, "stars": null, "tags": null, "grid": null})",
        // Text where a number belongs and the other way round, 0/1 for a bool, scalars for
        // containers: none of it converts.
        R"({"id": 7, "moves": "12", "seed": "99", "timeLimit": true, "weight": [0.7], "tutorial": 0,
            "start": [1, 2], "cells": {"x": 1}, "stars": "3", "tags": "a", "grid": 5})",
        // Integers that would be truncated or wrapped.
        R"({"moves": 12.5, "seed": 1e30})",
        R"({"moves": 4294967306})",
    };
    for (const char* text : documents) {
        // Failures are reported at lines inside ExpectDefaults, so the trace is what tells which
        // document caused them.
        SCOPED_TRACE(text);
        ExpectDefaults(engine::FromJson<Level>(Parse(text)));
    }
    // A document that is not an object at all reads as nothing.
    ExpectDefaults(engine::FromJson<Level>(Parse("[1, 2]")));
    ExpectDefaults(engine::FromJson<Level>(JsonValue{}));
}

TEST(JsonRead, FullLevelWithNestedArraysOfObjects) {
    const Level l = engine::FromJson<Level>(Parse(R"({
        "id": "forest-03", "moves": 18, "seed": 9007199254740993, "timeLimit": 45.5, "weight": 2,
        "tutorial": false,
        "start": {"x": 2, "y": 3},
        "cells": [{"x": 0, "y": 0, "kind": "rock"}, {"x": 1, "kind": "water"}, {}],
        "stars": [100, 200, 300, 400], "tags": ["forest", "hard"],
        "grid": [[1, 0], [], [0, 1, 1]]
    })"));
    EXPECT_EQ(l.id, "forest-03");
    EXPECT_EQ(l.moves, 18);
    // The value is 2^53 + 1; a double would round it to 9007199254740992.
    EXPECT_EQ(l.seed, 9007199254740993LL);  // not representable as a double: must not go through one
    EXPECT_FLOAT_EQ(l.timeLimit, 45.5f);
    // The document says 2 without a fraction: an integer is accepted where a floating-point number
    // is wanted, though not the other way round.
    EXPECT_DOUBLE_EQ(l.weight, 2.0);
    EXPECT_FALSE(l.tutorial);
    EXPECT_EQ(l.start.x, 2);
    EXPECT_EQ(l.start.y, 3);
    EXPECT_EQ(l.start.kind, "empty");
    // The default cell is replaced, not kept in front of the three that were read.
    ASSERT_EQ(l.cells.size(), 3u);
    EXPECT_EQ(l.cells[0].kind, "rock");
    EXPECT_EQ(l.cells[1].x, 1);
    // Each entry starts as a default Cell, so {"x": 1, "kind": "water"} keeps y = -1.
    EXPECT_EQ(l.cells[1].y, -1);
    EXPECT_EQ(l.cells[1].kind, "water");
    EXPECT_EQ(l.cells[2].x, -1);
    EXPECT_EQ(l.stars, (std::vector<int>{100, 200, 300, 400}));
    EXPECT_EQ(l.tags, (std::vector<std::string>{"forest", "hard"}));
    // The empty inner array stays as an empty row, so later rows keep their index.
    EXPECT_EQ(l.grid, (std::vector<std::vector<int>>{{1, 0}, {}, {0, 1, 1}}));
}

TEST(JsonRead, ArrayEntriesOfTheWrongKindKeepTheirPlace) {
    const JsonValue doc = Parse(R"({"stars": [1, "two", null, 4.5, 5],
                                   "cells": [{"x": 1}, 7, {"x": 3}], "empty": []})");
    std::vector<int> stars;
    // The result tells whether the array was there, not whether every entry fitted.
    EXPECT_TRUE(doc.ReadArray("stars", stars));
    // Unfit entries become int's 0 instead of being dropped, so 5 is still at index 4. 4.5 is not
    // truncated to 4.
    EXPECT_EQ(stars, (std::vector<int>{1, 0, 0, 0, 5}));

    std::vector<Cell> cells;
    EXPECT_TRUE(doc.ReadArray("cells", cells));
    ASSERT_EQ(cells.size(), 3u);
    // The bare 7 is no object, so its place holds a default Cell.
    EXPECT_EQ(cells[1].x, -1);
    EXPECT_EQ(cells[2].x, 3);

    // A present empty array is a value: it replaces what was there.
    std::vector<int> replaced = {1, 2};
    EXPECT_TRUE(doc.ReadArray("empty", replaced));
    EXPECT_TRUE(replaced.empty());
}

// A callback that returns false drops the entry, so here {"price": 9} disappears and two of three
// items remain.
TEST(JsonRead, ArrayCallbackCanFillAndDropItems) {
    const JsonValue doc = Parse(R"({"items": [{"id": "apple", "price": 3}, {"price": 9}, {"id": "pear"}]})");
    struct Item {
        std::string id;
        int price = 1;
    };
    std::vector<Item> items;
    EXPECT_TRUE(doc.ReadArray("items", items, [](const JsonValue& e, Item& item) {
        // The price is optional, so its result is ignored and a missing one leaves the default 1.
        e.Read("price", item.price);
        return e.Read("id", item.id);  // an entry without an id is no item
    }));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, "apple");
    EXPECT_EQ(items[0].price, 3);
    EXPECT_EQ(items[1].id, "pear");
    // Each entry gets a fresh Item: the 9 read for the dropped entry before it does not carry
    // over.
    EXPECT_EQ(items[1].price, 1);

    std::vector<int> untouched = {5};
    // A callback may also return nothing. With no array to read, the call returns false and the
    // target keeps its 5.
    EXPECT_FALSE(doc.ReadArray("missing", untouched, [](const JsonValue&, int&) {}));
    EXPECT_EQ(untouched, std::vector<int>{5});
}

TEST(JsonRead, LaterLayersOverrideOnlyWhatTheyName) {
    Level l;
    Parse(R"({"id": "base", "moves": 20, "tags": ["a"]})").Read(l);
    // Read on an existing object acts as a patch. moves goes from 20 to 25, a null id counts as
    // not given, and tags is not mentioned, so both keep the base values.
    Parse(R"({"moves": 25, "id": null})").Read(l);
    EXPECT_EQ(l.id, "base");
    EXPECT_EQ(l.moves, 25);
    EXPECT_EQ(l.tags, std::vector<std::string>{"a"});
}

TEST(JsonRead, ObjectsKeepDocumentOrder) {
    const JsonValue doc = Parse(R"({"zebra": 1, "apple": 2, "mango": null, "kiwi": {"b": 1, "a": 2}})");
    const std::vector<std::string_view> expected = {"zebra", "apple", "mango", "kiwi"};
    // Neither sorted nor filtered: "mango" is listed although its value is null.
    EXPECT_EQ(doc.Keys(), expected);
    const auto members = doc.Members();
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[1].first, "apple");
    EXPECT_EQ(members[1].second.AsInt(), 2);
    EXPECT_EQ(doc.Get("kiwi").Keys(), (std::vector<std::string_view>{"b", "a"}));
    EXPECT_EQ(doc.Dump(), R"({"zebra":1,"apple":2,"mango":null,"kiwi":{"b":1,"a":2}})");
}

// The repeated "a" does not move behind "b" and adds no second entry; only its value changes from
// 1 to 3.
TEST(JsonRead, RepeatedKeyKeepsFirstPlaceAndLastValue) {
    const JsonValue doc = Parse(R"({"a": 1, "b": 2, "a": 3})");
    EXPECT_EQ(doc.Keys(), (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(doc.Get("a").AsInt(), 3);
}

TEST(JsonRead, MissingAndNullViews) {
    const JsonValue doc = Parse(R"({"n": null, "list": [10, 20], "text": "hi"})");
    // Each step on a missing value gives another missing value, so a chain needs no check in
    // between.
    const JsonValue missing = doc.Get("nope").Get("deeper")[3];
    EXPECT_FALSE(missing.Exists());
    // IsNull is true for a missing value as well as for a written null; only Exists and TypeName
    // tell them apart.
    EXPECT_TRUE(missing.IsNull());
    EXPECT_STREQ(missing.TypeName(), "missing");
    EXPECT_EQ(missing.Size(), 0u);
    EXPECT_TRUE(missing.Keys().empty());
    EXPECT_EQ(missing.AsInt(7), 7);
    EXPECT_EQ(missing.AsString("fallback"), "fallback");
    EXPECT_EQ(missing.Dump(), "null");

    EXPECT_TRUE(doc.Has("n"));  // present, though null
    EXPECT_TRUE(doc.Get("n").Exists());
    EXPECT_STREQ(doc.Get("n").TypeName(), "null");
    EXPECT_FALSE(doc.Has("nope"));

    const JsonValue list = doc.Get("list");
    EXPECT_EQ(list.Size(), 2u);
    EXPECT_EQ(list[1].AsInt(), 20);
    EXPECT_FALSE(list[2].Exists());
    EXPECT_FALSE(doc.Get("text")[0].Exists());  // indexing a non-array
    EXPECT_FALSE(list.Get("0").Exists());       // a key on a non-object
    // Size counts entries, not characters, so the text "hi" has size 0.
    EXPECT_EQ(doc.Get("text").Size(), 0u);
}

TEST(JsonRead, AsAccessorsFollowTheReadRules) {
    const JsonValue doc = Parse(R"({"i": 5, "f": 2.5, "s": "5", "b": true})");
    EXPECT_EQ(doc.Get("i").AsInt(-1), 5);
    // 2.5 is not cut down to 2 and the text "5" is not parsed; both give the fallback, and -1
    // makes that visible.
    EXPECT_EQ(doc.Get("f").AsInt(-1), -1);
    EXPECT_EQ(doc.Get("s").AsInt(-1), -1);
    EXPECT_EQ(doc.Get("i").AsString("d"), "d");
    EXPECT_EQ(doc.Get("s").AsString("d"), "5");
    EXPECT_FLOAT_EQ(doc.Get("i").AsFloat(), 5.0f);
    EXPECT_DOUBLE_EQ(doc.Get("f").AsDouble(), 2.5);
    EXPECT_EQ(doc.Get("i").AsInt64(), 5);
    // The fallback is the opposite of the stored value, so true can only come from the document.
    EXPECT_TRUE(doc.Get("b").AsBool(false));
    EXPECT_FALSE(doc.Get("i").AsBool(false));
}

TEST(JsonRead, ViewsKeepTheDocumentAlive) {
    // Declared outside the block so that it outlives the parsed document and the temporary views
    // it was reached through.
    JsonValue cells;
    {
        auto doc = engine::ParseJson(R"({"level": {"cells": [{"kind": "rock"}]}})", nullptr);
        ASSERT_TRUE(doc.has_value());
        cells = doc->Get("level").Get("cells");
    }
    // The document is gone from here on; the view still owns it (ASan would flag a dangling one).
    EXPECT_EQ(cells[0].Get("kind").AsString(), "rock");
}

TEST(JsonRead, BorrowedAndOwnedTrees) {
    JsonWriter built;
    built["volume"] = 0.8;
    built["name"] = "Tess";
    // Borrow makes no copy, so the writer must outlive this view.
    const JsonValue borrowed = JsonValue::Borrow(built);
    EXPECT_DOUBLE_EQ(borrowed.Get("volume").AsDouble(), 0.8);
    built["volume"] = 0.3;  // a borrowed view sees the caller's tree as it is now
    EXPECT_DOUBLE_EQ(borrowed.Get("volume").AsDouble(), 0.3);

    // Own detaches from the writer at this point: it holds the 0.3 set above and does not see the
    // later 1.0.
    const JsonValue owned = JsonValue::Own(built);
    built["volume"] = 1.0;
    EXPECT_DOUBLE_EQ(owned.Get("volume").AsDouble(), 0.3);
    EXPECT_EQ(owned.Get("name").AsString(), "Tess");
}

TEST(JsonWrite, DumpIsOneLineAndKeepsUtf8Valid) {
    JsonWriter line;
    line["event"] = "level_won";
    line["player"] = "Zoë 🐾";
    // The literal is split because a hex escape takes every hex digit that follows, and 'b' is
    // one. FF is never valid in UTF-8, and C3 starts a two-byte sequence that the end of the
    // string cuts short.
    line["bad"] = std::string(
        "a\xFF"
        "b\xC3");  // broken UTF-8 from outside, e.g. a device name
    line["nested"] = {{"b", 1}, {"a", "x\ny"}};
    // Each broken byte becomes EF BF BD, the UTF-8 form of U+FFFD, while the intact multi-byte
    // text passes through unescaped. The newline in "x\ny" is written as an escape, which keeps
    // the output on one line.
    EXPECT_EQ(engine::DumpJson(line),
              "{\"event\":\"level_won\",\"player\":\"Zoë 🐾\",\"bad\":\"a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\","
              "\"nested\":{\"b\":1,\"a\":\"x\\ny\"}}");
    // What was written reads back.
    const JsonValue back = Parse(engine::DumpJson(line, 2));
    EXPECT_EQ(back.Get("player").AsString(), "Zoë 🐾");
    EXPECT_EQ(back.Get("nested").Get("a").AsString(), "x\ny");
}

}  // namespace

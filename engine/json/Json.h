#pragma once

// Reading the game's JSON data files (level sets, catalogues, language tables, object templates,
// remote config, settings) and writing compact JSON lines.
//
// This library links nothing but nlohmann_json on purpose: the pure puzzle-rules library reads its
// level data through it without any engine object, so there is no Log here. Errors come back as
// values (JsonError) for the caller to log with its own file name.
//
// Reading rules, the same for every typed read:
//  - an absent key, a JSON null, or a value of the wrong kind leaves the target untouched and the
//    read returns false; the caller's default stays;
//  - text and numbers never convert into each other: "5" is not a number and 5 is not a text;
//  - booleans are only true/false, never 0/1;
//  - a number read into an integer must be integral and fit: 3.0 gives 3, 3.5 or 1e10 into an int
//    leave the default, nothing is truncated or wrapped;
//  - a number read into a float must fit a float (precision may round, magnitude may not overflow).
// Parsed numbers follow nlohmann: -0 is the integer 0 (-0.0 stays a negative zero double), integers
// beyond 64 bits become doubles, and a number that overflows a double (1e400) fails the parse.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Building JSON to write (the dump tool, analytics lines) uses nlohmann directly; ordered so that
// written objects keep the order their keys were set in.
using JsonWriter = nlohmann::ordered_json;

// Documents nested deeper than this are rejected before parsing: copying or dumping a tree recurses
// once per level, and our data files never come close.
inline constexpr int kMaxJsonDepth = 512;

struct JsonError {
    int line = 0;    // 1-based; 0 when the problem has no place in the text
    int column = 0;  // 1-based, counted in UTF-8 characters (a tab is one column)
    std::string message;

    // "Data/UnlockInfo: line 3, column 14: expected ',' or '}'"
    std::string ToString(std::string_view source) const;
};

// A read-only view of one JSON value. A view either shares ownership of the parsed document (what
// ParseJson returns, and every view taken from it) or refers to a JsonWriter the caller keeps alive.
// A default-constructed view, and what Get/operator[] return for something that is not there, is
// "missing": it reads as null and every typed read on it leaves the target untouched.
class JsonValue {
  public:
    JsonValue() = default;
    // Views `value` without owning it; `value` must outlive the view and everything taken from it.
    static JsonValue Borrow(const JsonWriter& value);
    // Takes ownership of a built tree (handy for remote config values and tests).
    static JsonValue Own(JsonWriter value);

    bool Exists() const { return node_ != nullptr; }  // false only for missing
    bool IsNull() const;                              // true for JSON null and for missing
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;
    // "missing", "null", "object", "array", "string", "number" or "bool", for error lines.
    const char* TypeName() const;

    // Element count of an array or member count of an object; 0 for anything else.
    std::size_t Size() const;
    // Array element, or missing when this is not an array or the index is past the end.
    JsonValue operator[](std::size_t index) const;
    // Object member, or missing when this is not an object or has no such key. Lookup is linear in
    // the member count (objects keep document order); walk big tables with Members() instead.
    JsonValue Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    // Member names in document order. The views point into the document and live as long as it.
    std::vector<std::string_view> Keys() const;
    // Members in document order, each with its value, in one pass.
    std::vector<std::pair<std::string_view, JsonValue>> Members() const;

    // Typed reads of this value; see the reading rules at the top. True when `out` was set.
    bool Read(int& out) const;
    bool Read(std::int64_t& out) const;
    bool Read(float& out) const;
    bool Read(double& out) const;
    bool Read(bool& out) const;
    bool Read(std::string& out) const;
    // A struct that has `void ReadFields(const engine::JsonValue&, T&)` found by argument-dependent
    // lookup (declare it beside the struct). Only an object is read; fields whose keys are absent
    // keep whatever `out` already held, so defaults or earlier layers show through.
    template <class T>
    bool Read(T& out) const;
    // An array: `out` is replaced by one element per array entry, each starting as T{} and read
    // with the rules above, so an entry of the wrong kind keeps T{} and positions stay aligned.
    template <class T>
    bool Read(std::vector<T>& out) const;

    // Member reads: Read(key, out) is Get(key).Read(out).
    template <class T>
    bool Read(std::string_view key, T& out) const {
        return Get(key).Read(out);
    }
    template <class T>
    bool ReadArray(std::string_view key, std::vector<T>& out) const {
        return Get(key).Read(out);
    }
    // Like ReadArray, with `each(const JsonValue& element, T& item)` filling every item (which
    // starts as T{}). If `each` returns bool, returning false drops that item.
    template <class T, class F>
    bool ReadArray(std::string_view key, std::vector<T>& out, F&& each) const {
        return Get(key).ReadElements(out, std::forward<F>(each));
    }
    // The same for this value itself being the array.
    template <class T, class F>
    bool ReadElements(std::vector<T>& out, F&& each) const;

    std::string AsString(std::string_view def = {}) const;
    int AsInt(int def = 0) const;
    std::int64_t AsInt64(std::int64_t def = 0) const;
    float AsFloat(float def = 0.0f) const;
    double AsDouble(double def = 0.0) const;
    bool AsBool(bool def = false) const;

    // Compact one-line text of this value ("null" for missing), invalid UTF-8 replaced.
    std::string Dump() const;
    // The underlying tree, or nullptr for missing.
    const JsonWriter* Raw() const { return node_.get(); }

  private:
    explicit JsonValue(std::shared_ptr<const JsonWriter> node) : node_(std::move(node)) {}
    // A view of a value inside this one, sharing this view's ownership.
    JsonValue Child(const JsonWriter& child) const {
        return JsonValue(std::shared_ptr<const JsonWriter>(node_, &child));
    }

    // Points at this value; shares ownership of the whole document when parsed (aliasing pointer).
    std::shared_ptr<const JsonWriter> node_;
};

// Parses one JSON document. Returns nothing and fills *err (when given) for an empty or
// whitespace-only text, a syntax error, trailing text after the document, a NUL byte, a number too
// big for a double, or nesting deeper than kMaxJsonDepth. A leading UTF-8 byte order mark is
// skipped; line and column count from the character after it. Never throws.
std::optional<JsonValue> ParseJson(std::string_view text, JsonError* err = nullptr);

// A default-constructed T with the document's fields read over it (see JsonValue::Read).
template <class T>
T FromJson(const JsonValue& value) {
    T out{};
    value.Read(out);
    return out;
}

// Compact text (indent < 0) or indented text, UTF-8 kept as is; invalid UTF-8 inside strings is
// replaced by U+FFFD instead of throwing.
std::string DumpJson(const JsonWriter& value, int indent = -1);

template <class T>
bool JsonValue::Read(T& out) const {
    static_assert(std::is_class_v<T>,
                  "no JSON reader for this type: use int, int64_t, float, double, bool, std::string, "
                  "std::vector, or a struct with ReadFields");
    if (!IsObject()) return false;
    ReadFields(*this, out);
    return true;
}

template <class T>
bool JsonValue::Read(std::vector<T>& out) const {
    return ReadElements(out, [](const JsonValue& element, T& item) { element.Read(item); });
}

template <class T, class F>
bool JsonValue::ReadElements(std::vector<T>& out, F&& each) const {
    if (!IsArray()) return false;
    const std::size_t count = Size();
    std::vector<T> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        T item{};
        const JsonValue element = (*this)[i];
        if constexpr (std::is_same_v<std::invoke_result_t<F&, const JsonValue&, T&>, bool>) {
            if (!each(element, item)) continue;
        } else {
            each(element, item);
        }
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

}  // namespace engine

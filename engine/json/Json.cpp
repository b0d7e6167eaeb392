#include "engine/json/Json.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <exception>

namespace engine {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsStructural(char c) {
    return c == '[' || c == ']' || c == '{' || c == '}' || c == ':' || c == ',';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// 1-based line and column of byte `index` (clamped to the end of the text). The column counts
// UTF-8 characters, not bytes, so it matches what an editor shows for lines with accents or emoji.
void PlaceError(std::string_view text, std::size_t index, JsonError& err) {
    if (index > text.size()) index = text.size();
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    int column = 1;
    for (std::size_t i = lineStart; i < index; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    }
    err.line = line;
    err.column = column;
}

// Where the token containing byte `index` starts. The parser reports the place where it noticed a
// problem, which for an unexpected token is that token's last character; people look for its start.
std::size_t TokenStart(std::string_view text, std::size_t index) {
    std::size_t i = 0;
    while (i < text.size() && i <= index) {
        if (IsJsonSpace(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        if (text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
            ++i;  // past the closing quote
        } else if (IsStructural(text[i])) {
            ++i;
        } else {
            while (i < text.size() && !IsJsonSpace(text[i]) && !IsStructural(text[i]) && text[i] != '"') ++i;
        }
        if (index < i) return start;
    }
    return index;
}

// nlohmann's parser loops instead of recursing, but copying, comparing and dumping a tree recurse
// per level, so a hostile 100000-deep document would overflow the stack later. One pass over the
// text (skipping string contents) finds that first. It also stops at a NUL byte outside a string,
// which nlohmann would take for the end of input and so silently ignore everything after it.
bool PreScan(std::string_view text, JsonError& err) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > kMaxJsonDepth) {
                    PlaceError(text, i, err);
                    err.message = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
                    return false;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            case '\0':
                PlaceError(text, i, err);
                err.message = "unexpected NUL byte";
                return false;
            default:
                break;
        }
    }
    return true;
}

// Builds an ordered tree from nlohmann's SAX events. Going through SAX rather than
// ordered_json::parse gives the error position for every failure, including number overflow,
// without throwing.
class TreeBuilder {
  public:
    using string_t = JsonWriter::string_t;

    explicit TreeBuilder(JsonWriter& root) : root_(root) {}

    bool null() { return Add(nullptr) != nullptr; }
    bool boolean(bool value) { return Add(value) != nullptr; }
    bool number_integer(JsonWriter::number_integer_t value) { return Add(value) != nullptr; }
    bool number_unsigned(JsonWriter::number_unsigned_t value) { return Add(value) != nullptr; }
    bool number_float(JsonWriter::number_float_t value, const string_t&) { return Add(value) != nullptr; }
    bool string(string_t& value) { return Add(std::move(value)) != nullptr; }
    bool binary(JsonWriter::binary_t&) { return false; }  // JSON text has no binary values

    bool start_object(std::size_t) {
        open_.push_back(Add(JsonWriter::value_t::object));
        return true;
    }
    bool key(string_t& name) {
        // operator[] keeps the first position of a repeated key and the last value, like nlohmann.
        member_ = &(*open_.back())[name];
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back(Add(JsonWriter::value_t::array));
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const JsonWriter::exception& ex) {
        position_ = position;
        errorId_ = ex.id;
        errorText_ = ex.what();
        return false;
    }

    std::size_t ErrorPosition() const { return position_; }
    int ErrorId() const { return errorId_; }
    const std::string& ErrorText() const { return errorText_; }

  private:
    // Places a value under the innermost open container (or as the root) and returns it. Pointers
    // on open_ stay valid: a container only grows while it is the innermost one.
    template <class V>
    JsonWriter* Add(V&& value) {
        if (open_.empty()) {
            root_ = JsonWriter(std::forward<V>(value));
            return &root_;
        }
        JsonWriter& parent = *open_.back();
        if (parent.is_array()) {
            auto& elements = parent.get_ref<JsonWriter::array_t&>();
            elements.emplace_back(std::forward<V>(value));
            return &elements.back();
        }
        *member_ = JsonWriter(std::forward<V>(value));
        return member_;
    }

    JsonWriter& root_;
    std::vector<JsonWriter*> open_;
    JsonWriter* member_ = nullptr;
    std::size_t position_ = 0;
    int errorId_ = 0;
    std::string errorText_;
};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Turns nlohmann's exception text into our one-line message. Its own "line N, column M" counts
// bytes, so it is dropped in favour of ours; the lexer's "last read" excerpt is dropped because the
// position already says where. `tokenError` tells whether the text blames a whole token (then the
// position moves to its start) or one character.
std::string CleanMessage(const TreeBuilder& builder, bool& tokenError) {
    std::string_view text = builder.ErrorText();
    if (StartsWith(text, "[json.exception.")) {
        const std::size_t close = text.find("] ");
        if (close != std::string_view::npos) text.remove_prefix(close + 2);
    }
    if (builder.ErrorId() == 406) {  // "number overflow parsing '1e400'"
        tokenError = true;
        const std::size_t open = text.find('\'');
        const std::size_t close = text.rfind('\'');
        if (open != std::string_view::npos && close > open) {
            return "number out of range: " + std::string(text.substr(open + 1, close - open - 1));
        }
        return std::string(text);
    }
    if (StartsWith(text, "parse error")) {
        const std::size_t colon = text.find(": ");
        if (colon != std::string_view::npos) text.remove_prefix(colon + 2);
    }
    std::string_view context;
    if (StartsWith(text, "syntax error ")) {
        const std::size_t dash = text.find(" - ");
        if (dash != std::string_view::npos) {
            constexpr std::string_view kWhile = "syntax error while parsing ";
            if (StartsWith(text, kWhile)) context = text.substr(kWhile.size(), dash - kWhile.size());
            text.remove_prefix(dash + 3);
        }
    }
    tokenError = StartsWith(text, "unexpected ");

    std::string message;
    const std::size_t lastRead = text.find("; last read: '");
    if (lastRead == std::string_view::npos) {
        message = std::string(text);
    } else {
        message = std::string(text.substr(0, lastRead));
        const std::size_t expected = text.rfind("'; expected ");
        if (expected != std::string_view::npos && expected > lastRead) message += text.substr(expected + 1);
    }
    // After a member or an element both a separator and the closing bracket would do; nlohmann
    // names only the bracket, which reads as if the separator were wrong.
    if (context == "object" && EndsWith(message, "; expected '}'")) {
        message.replace(message.size() - 3, 3, "',' or '}'");
    } else if (context == "array" && EndsWith(message, "; expected ']'")) {
        message.replace(message.size() - 3, 3, "',' or ']'");
    }
    return message;
}

// Integral value of a number if it fits int64 exactly; a double must have no fraction.
std::optional<std::int64_t> IntegralValue(const JsonWriter& node) {
    if (node.is_number_unsigned()) {
        const auto value = node.get<JsonWriter::number_unsigned_t>();
        if (value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (node.is_number_integer()) return node.get<JsonWriter::number_integer_t>();
    if (node.is_number_float()) {
        const double value = node.get<JsonWriter::number_float_t>();
        // 2^63 is exact as a double; the range test also rejects inf and NaN.
        if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) return std::nullopt;
        if (std::trunc(value) != value) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    return std::nullopt;
}

}  // namespace

std::string JsonError::ToString(std::string_view source) const {
    std::string text(source);
    if (line > 0) text += ": line " + std::to_string(line) + ", column " + std::to_string(column);
    text += ": ";
    text += message;
    return text;
}

std::optional<JsonValue> ParseJson(std::string_view text, JsonError* err) {
    std::string_view body = text;
    if (StartsWith(body, kBom)) body.remove_prefix(kBom.size());

    JsonError local;
    JsonError& error = err ? *err : local;
    bool blank = true;
    for (const char c : body) {
        if (!IsJsonSpace(c)) {
            blank = false;
            break;
        }
    }
    if (blank) {
        PlaceError(body, body.size(), error);
        error.message = "empty document";
        return std::nullopt;
    }
    if (!PreScan(body, error)) return std::nullopt;

    try {
        JsonWriter root;
        TreeBuilder builder(root);
        const char* begin = body.data();
        if (JsonWriter::sax_parse(begin, begin + body.size(), &builder, JsonWriter::input_format_t::json,
                                  /*strict=*/true, /*ignore_comments=*/false)) {
            return JsonValue::Own(std::move(root));
        }
        bool tokenError = false;
        error.message = CleanMessage(builder, tokenError);
        // The position counts characters read, the offending one included.
        std::size_t index = builder.ErrorPosition() > 0 ? builder.ErrorPosition() - 1 : 0;
        if (tokenError) {
            index = TokenStart(body, index);
        } else if (StartsWith(error.message, "invalid literal")) {
            // "tru}" fails at '}', but the word that is wrong starts at 't'.
            while (index > 0 && index <= body.size() && IsLetter(body[index - 1])) --index;
        }
        PlaceError(body, index, error);
    } catch (const std::exception& ex) {
        error = JsonError{0, 0, std::string("could not parse: ") + ex.what()};
    }
    return std::nullopt;
}

JsonValue JsonValue::Borrow(const JsonWriter& value) {
    // Aliasing an empty owner: the view points at `value` and keeps nothing alive.
    return JsonValue(std::shared_ptr<const JsonWriter>(std::shared_ptr<const JsonWriter>(), &value));
}

JsonValue JsonValue::Own(JsonWriter value) {
    return JsonValue(std::make_shared<const JsonWriter>(std::move(value)));
}

bool JsonValue::IsNull() const {
    return !node_ || node_->is_null();
}
bool JsonValue::IsObject() const {
    return node_ && node_->is_object();
}
bool JsonValue::IsArray() const {
    return node_ && node_->is_array();
}
bool JsonValue::IsString() const {
    return node_ && node_->is_string();
}
bool JsonValue::IsNumber() const {
    return node_ && node_->is_number();
}
bool JsonValue::IsBool() const {
    return node_ && node_->is_boolean();
}

const char* JsonValue::TypeName() const {
    if (!node_) return "missing";
    if (node_->is_null()) return "null";
    if (node_->is_object()) return "object";
    if (node_->is_array()) return "array";
    if (node_->is_string()) return "string";
    if (node_->is_number()) return "number";
    if (node_->is_boolean()) return "bool";
    return "binary";
}

std::size_t JsonValue::Size() const {
    if (IsArray() || IsObject()) return node_->size();
    return 0;
}

JsonValue JsonValue::operator[](std::size_t index) const {
    if (!IsArray()) return {};
    const auto& elements = node_->get_ref<const JsonWriter::array_t&>();
    if (index >= elements.size()) return {};
    return Child(elements[index]);
}

JsonValue JsonValue::Get(std::string_view key) const {
    if (!IsObject()) return {};
    for (const auto& [name, value] : node_->get_ref<const JsonWriter::object_t&>()) {
        if (name == key) return Child(value);
    }
    return {};
}

bool JsonValue::Has(std::string_view key) const {
    return Get(key).Exists();
}

std::vector<std::string_view> JsonValue::Keys() const {
    std::vector<std::string_view> keys;
    if (!IsObject()) return keys;
    const auto& members = node_->get_ref<const JsonWriter::object_t&>();
    keys.reserve(members.size());
    for (const auto& member : members) keys.emplace_back(member.first);
    return keys;
}

std::vector<std::pair<std::string_view, JsonValue>> JsonValue::Members() const {
    std::vector<std::pair<std::string_view, JsonValue>> result;
    if (!IsObject()) return result;
    const auto& members = node_->get_ref<const JsonWriter::object_t&>();
    result.reserve(members.size());
    for (const auto& [name, value] : members) result.emplace_back(name, Child(value));
    return result;
}

bool JsonValue::Read(int& out) const {
    if (!IsNumber()) return false;
    const auto value = IntegralValue(*node_);
    if (!value || *value < INT_MIN || *value > INT_MAX) return false;
    out = static_cast<int>(*value);
    return true;
}

bool JsonValue::Read(std::int64_t& out) const {
    if (!IsNumber()) return false;
    const auto value = IntegralValue(*node_);
    if (!value) return false;
    out = *value;
    return true;
}

bool JsonValue::Read(double& out) const {
    if (!IsNumber()) return false;
    out = node_->get<double>();
    return true;
}

bool JsonValue::Read(float& out) const {
    double value = 0.0;
    if (!Read(value)) return false;
    if (!(std::fabs(value) <= FLT_MAX)) return false;  // overflow, inf or NaN
    out = static_cast<float>(value);
    return true;
}

bool JsonValue::Read(bool& out) const {
    if (!IsBool()) return false;
    out = node_->get<bool>();
    return true;
}

bool JsonValue::Read(std::string& out) const {
    if (!IsString()) return false;
    out = node_->get_ref<const std::string&>();
    return true;
}

std::string JsonValue::AsString(std::string_view def) const {
    if (IsString()) return node_->get_ref<const std::string&>();
    return std::string(def);
}

int JsonValue::AsInt(int def) const {
    Read(def);
    return def;
}

std::int64_t JsonValue::AsInt64(std::int64_t def) const {
    Read(def);
    return def;
}

float JsonValue::AsFloat(float def) const {
    Read(def);
    return def;
}

double JsonValue::AsDouble(double def) const {
    Read(def);
    return def;
}

bool JsonValue::AsBool(bool def) const {
    Read(def);
    return def;
}

std::string JsonValue::Dump() const {
    return node_ ? DumpJson(*node_) : std::string("null");
}

std::string DumpJson(const JsonWriter& value, int indent) {
    return value.dump(indent, ' ', /*ensure_ascii=*/false, JsonWriter::error_handler_t::replace);
}

}  // namespace engine

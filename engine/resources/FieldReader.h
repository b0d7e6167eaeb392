#pragma once
// Reads the fields of one component from an object template for the
// component registrations of every module. An absent or null field keeps the
// member's default; a field it cannot use keeps the default too and is
// reported once, naming the template, the component type and the field.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

template <class E>
using EnumNames = std::initializer_list<std::pair<std::string_view, E>>;

class FieldReader {
  public:
    FieldReader(const JsonValue& fields, TemplateContext& ctx, const char* type)
        : f_(fields), ctx_(ctx), type_(type) {}

    // int, float, bool or text, as the member's type says.
    template <class T>
    void Plain(std::string_view key, T& out) {
        JsonValue v = f_.Get(key);
        if (!v.IsNull() && !v.Read(out))
            Problem(key, std::string("must be ") + KindOf(out) + ", not " + v.TypeName());
    }
    // A finite number.
    void Number(std::string_view key, float& out);
    void Vector(std::string_view key, Vec2& out);
    void Vector(std::string_view key, Vec3& out);
    // [r, g, b], [r, g, b, a] with channels 0..1 (clamped), or "#RRGGBB(AA)".
    void Colour(std::string_view key, Color& out);
    // A layer mask: bits as a whole number, -1 for every layer.
    void Mask(std::string_view key, uint32_t& out);
    template <class E>
    void Enum(std::string_view key, E& out, EnumNames<E> names) {
        JsonValue v = f_.Get(key);
        if (v.IsNull()) return;
        std::string name;
        if (v.Read(name))
            for (const auto& [n, e] : names)
                if (n == name) {
                    out = e;
                    return;
                }
        std::string known;
        for (const auto& [n, e] : names) known += (known.empty() ? "" : ", ") + std::string(n);
        Problem(key, "must be one of " + known);
    }
    // A node of the template by path, bound once the tree exists.
    void Node(std::string_view key, Ref<engine::Node>& out) { ctx_.ResolveNode(f_, key, out); }

    void Problem(std::string_view key, const std::string& what) const;
    const JsonValue& Fields() const { return f_; }
    TemplateContext& Context() const { return ctx_; }

  private:
    static const char* KindOf(float) { return "a number"; }
    static const char* KindOf(int) { return "a whole number"; }
    static const char* KindOf(bool) { return "true or false"; }
    static const char* KindOf(const std::string&) { return "a text"; }

    const JsonValue& f_;
    TemplateContext& ctx_;
    const char* type_;
};

}  // namespace engine

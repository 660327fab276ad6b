#pragma once
#include "engine/core/EnumBounds.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace furrow {

using Json = nlohmann::json;
class GameObject;
class Component;

// A bad value in a data file; the message names what was wrong, the loader
// adds where.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How references are read: a path is resolved to an object, now or once the
// whole file is built.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Calls bind with the object at path (nullptr never); bind returns an
    // error text, empty when it took the object.
    virtual void Resolve(const std::string& path, std::function<std::string(GameObject*)> bind) = 0;
};

// For data files that hold no references (settings, clips): any reference
// is refused with what the file is.
class NoReferences : public ReadContext {
public:
    explicit NoReferences(std::string what) : what_(std::move(what)) {}
    void Resolve(const std::string& path, std::function<std::string(GameObject*)> bind) override;

private:
    std::string what_;
};

// How references are written: the path of an object as the reader expects it.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual Json PathOf(const GameObject* object) = 0;
};

// Maps a referenced object of a copied hierarchy to its copy.
using Remap = std::function<Object*(Object*)>;

struct FieldOps {
    void (*read)(void* field, const Json& value, ReadContext& ctx);
    Json (*write)(const void* field, WriteContext& ctx);
    void (*copy)(void* dst, const void* src, const Remap& remap);
};

struct FieldHandle {
    const char* name;
    void* field;
    const FieldOps* ops;
};

template <class T> struct FieldTraits;
template <class T> const FieldOps& FieldOpsFor();

// The visitor a component's Fields(v) declaration is called with.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    template <class T> void operator()(const char* name, T& value) {
        Visit(FieldHandle{name, &value, &FieldOpsFor<T>()});
    }
    virtual void Visit(FieldHandle field) = 0;
};

// Collects the fields of an object in declaration order.
class FieldList : public FieldVisitor {
public:
    void Visit(FieldHandle field) override { fields.push_back(field); }
    const FieldHandle* Find(std::string_view name) const {
        for (auto& f : fields)
            if (name == f.name) return &f;
        return nullptr;
    }
    std::vector<FieldHandle> fields;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

namespace detail {
const char* JsonTypeName(const Json& j);
[[noreturn]] void WrongType(const Json& j, const char* expected);
float Number(const Json& j);
double Double(const Json& j);
// An integer of JSON within lo..hi, or a FieldError naming the range.
long long Integer(const Json& j, long long lo, unsigned long long hi);
void ReadFloats(const Json& j, float* out, int n, const char* expected);
Json WriteFloats(const float* in, int n);
// Reads the members of an object into the named fields; unknown names fail.
void ReadFieldObject(FieldList& fields, const Json& j, ReadContext& ctx);
Json WriteFieldObject(const FieldList& fields, WriteContext& ctx);
void CopyFieldLists(const FieldList& dst, const FieldList& src, const Remap& remap);
} // namespace detail

template <class T> struct FieldTraits {
    static void Read(T& v, const Json& j, ReadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) detail::WrongType(j, "a boolean");
            v = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(HasEnumBounds<T>, "declare FieldEnumBounds beside the enum");
            using U = std::underlying_type_t<T>;
            constexpr EnumBounds<T> b = FieldEnumBounds(T{});
            v = static_cast<T>(detail::Integer(j, static_cast<U>(b.first), static_cast<U>(b.last)));
        } else if constexpr (std::is_integral_v<T>) {
            v = static_cast<T>(
                detail::Integer(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else if constexpr (std::is_same_v<T, float>) {
            v = detail::Number(j);
        } else if constexpr (std::is_floating_point_v<T>) {
            v = static_cast<T>(detail::Double(j));
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) detail::WrongType(j, "a string");
            v = j.get<std::string>();
        } else if constexpr (HasFields<T>) {
            if (!j.is_object()) detail::WrongType(j, "an object");
            FieldList fl;
            v.Fields(fl);
            detail::ReadFieldObject(fl, j, ctx);
        } else {
            static_assert(sizeof(T) == 0, "no field traits for this type");
        }
    }
    static Json Write(const T& v, WriteContext& ctx) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(v);
        } else if constexpr (HasFields<T>) {
            FieldList fl;
            const_cast<T&>(v).Fields(fl);
            return detail::WriteFieldObject(fl, ctx);
        } else {
            (void)ctx;
            return v;
        }
    }
    static void Copy(T& dst, const T& src, const Remap& remap) {
        if constexpr (HasFields<T>) {
            FieldList d, s;
            dst.Fields(d);
            const_cast<T&>(src).Fields(s);
            detail::CopyFieldLists(d, s, remap);
        } else {
            (void)remap;
            dst = src;
        }
    }
};

template <> struct FieldTraits<Vector2> {
    static void Read(Vector2& v, const Json& j, ReadContext&) { detail::ReadFloats(j, &v.x, 2, "[x, y]"); }
    static Json Write(const Vector2& v, WriteContext&) { return detail::WriteFloats(&v.x, 2); }
    static void Copy(Vector2& d, const Vector2& s, const Remap&) { d = s; }
};
template <> struct FieldTraits<Vector3> {
    static void Read(Vector3& v, const Json& j, ReadContext&) { detail::ReadFloats(j, &v.x, 3, "[x, y, z]"); }
    static Json Write(const Vector3& v, WriteContext&) { return detail::WriteFloats(&v.x, 3); }
    static void Copy(Vector3& d, const Vector3& s, const Remap&) { d = s; }
};
// Rotations are written as Euler angles in degrees; four numbers are read
// as a quaternion.
template <> struct FieldTraits<Quaternion> {
    static void Read(Quaternion& v, const Json& j, ReadContext&);
    static Json Write(const Quaternion& v, WriteContext&);
    static void Copy(Quaternion& d, const Quaternion& s, const Remap&) { d = s; }
};
// Colours as [r, g, b(, a)] in 0..1 or "#rrggbb(aa)".
template <> struct FieldTraits<Color> {
    static void Read(Color& v, const Json& j, ReadContext&);
    static Json Write(const Color& v, WriteContext&);
    static void Copy(Color& d, const Color& s, const Remap&) { d = s; }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static void Read(std::vector<T>& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) detail::WrongType(j, "an array");
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<T>::Read(v[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v)
            a.push_back(FieldTraits<T>::Write(e, ctx));
        return a;
    }
    static void Copy(std::vector<T>& d, const std::vector<T>& s, const Remap& remap) {
        d.clear();
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            FieldTraits<T>::Copy(d[i], s[i], remap);
    }
};

// Its entries are bits, not bools: read and copied by value.
template <> struct FieldTraits<std::vector<bool>> {
    static void Read(std::vector<bool>& v, const Json& j, ReadContext& ctx);
    static Json Write(const std::vector<bool>& v, WriteContext&) { return Json(v); }
    static void Copy(std::vector<bool>& d, const std::vector<bool>& s, const Remap&) { d = s; }
};

// Defined with GameObject, which it needs complete.
template <class T> struct FieldTraits<Ref<T>>;

template <class T> const FieldOps& FieldOpsFor() {
    static const FieldOps ops{
        [](void* f, const Json& j, ReadContext& ctx) { FieldTraits<T>::Read(*static_cast<T*>(f), j, ctx); },
        [](const void* f, WriteContext& ctx) -> Json {
            return FieldTraits<T>::Write(*static_cast<const T*>(f), ctx);
        },
        [](void* d, const void* s, const Remap& r) {
            FieldTraits<T>::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), r);
        }};
    return ops;
}

} // namespace furrow

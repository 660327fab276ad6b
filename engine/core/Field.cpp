/*
 * Converts between JSON and typed fields, refusing a value of the wrong kind or shape instead of
 * coercing it. Failures are FieldErrors, and each enclosing object or array puts its key or index
 * in front as the error passes up, so the final text leads to the bad value. Reading fills the
 * target in place, so a failure can leave it partly changed.
 */
#include "engine/core/Field.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

namespace furrow {

namespace detail {

const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

void WrongType(const Json& j, const char* expected) {
    throw FieldError(std::string("expected ") + expected + ", found " + JsonTypeName(j));
}

double Double(const Json& j) {
    if (!j.is_number()) WrongType(j, "a number");
    return j.get<double>();
}

float Number(const Json& j) {
    double d = Double(j);
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    // The test is made in double because narrowing a value beyond float's range is undefined; 1e39
    // stops here.
    if (!(std::fabs(d) <= FLT_MAX)) throw FieldError("expected a number within +-3.4e38, found " + j.dump());
    return static_cast<float>(d);
}

long long Integer(const Json& j, long long lo, unsigned long long hi) {
    // A number written as 3.0 is a float in JSON and is refused, although it is whole.
    if (!j.is_number_integer()) WrongType(j, "an integer");
    // Signed and unsigned values are compared in their own types. With a range of -128..127, -5
    // passes the lower bound and, being negative, skips the upper one, where the cast would turn
    // it into a huge number.
    bool inRange = j.is_number_unsigned() ? j.get<unsigned long long>() <= hi
                                          : j.get<long long>() >= lo &&
                                                (j.get<long long>() < 0 ||
                                                 static_cast<unsigned long long>(j.get<long long>()) <= hi);
    if (!inRange)
        throw FieldError("expected an integer in " + std::to_string(lo) + ".." + std::to_string(hi) +
                         ", found " + j.dump());
    // An unsigned value above the signed maximum wraps to a negative one here, and the caller's
    // cast to its unsigned 64-bit type restores it.
    return j.is_number_unsigned() ? static_cast<long long>(j.get<unsigned long long>()) : j.get<long long>();
}

// out must have room for n floats in a row; callers pass the address of a first member and rely on
// the others following it.
void ReadFloats(const Json& j, float* out, int n, const char* expected) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) WrongType(j, expected);
    for (int i = 0; i < n; ++i)
        out[i] = Number(j[i]);
}

Json WriteFloats(const float* in, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i)
        a.push_back(in[i]);
    return a;
}

void ReadFieldObject(FieldList& fields, const Json& j, ReadContext& ctx) {
    // Only the keys present are touched, so a field left out keeps its value. Keys come in sorted
    // order, not in the order of the file.
    for (auto& [key, value] : j.items()) {
        const FieldHandle* f = fields.Find(key);
        if (!f) throw FieldError("unknown field \"" + key + "\"");
        try {
            f->ops->read(f->field, value, ctx);
        } catch (const FieldError& e) {
            // Nested failures add up, as in "sizes: [2]: expected a number, found a string".
            throw FieldError(key + ": " + e.what());
        }
    }
}

Json WriteFieldObject(const FieldList& fields, WriteContext& ctx) {
    // Starts as an object so that a type with no fields writes {} and not null.
    Json o = Json::object();
    for (auto& f : fields.fields)
        o[f.name] = f.ops->write(f.field, ctx);
    return o;
}

void CopyFieldLists(const FieldList& dst, const FieldList& src, const Remap& remap) {
    // Fields are paired by position, not by name, so both lists must come from the same Fields
    // declaration.
    for (std::size_t i = 0; i < dst.fields.size() && i < src.fields.size(); ++i)
        dst.fields[i].ops->copy(dst.fields[i].field, src.fields[i].field, remap);
}

} // namespace detail

void NoReferences::Resolve(const std::string& path, std::function<std::string(GameObject*)>) {
    throw FieldError(what_ + " cannot refer to scene objects (\"" + path + "\")");
}

void FieldTraits<Quaternion>::Read(Quaternion& v, const Json& j, ReadContext&) {
    if (j.is_array() && j.size() == 4) {
        float q[4];
        detail::ReadFloats(j, q, 4, "[x, y, z] degrees or [x, y, z, w]");
        // Numbers typed into a file seldom have unit length, which a rotation needs.
        v = Quaternion{q[0], q[1], q[2], q[3]}.normalized();
        return;
    }
    // Whatever is not an array of four lands here, and all but three numbers is refused with both
    // forms named.
    Vector3 e;
    detail::ReadFloats(j, &e.x, 3, "[x, y, z] degrees or [x, y, z, w]");
    v = Quaternion::Euler(e);
}

Json FieldTraits<Quaternion>::Write(const Quaternion& v, WriteContext&) {
    Vector3 e = v.eulerAngles();
    return detail::WriteFloats(&e.x, 3);
}

void FieldTraits<std::vector<bool>>::Read(std::vector<bool>& v, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) detail::WrongType(j, "an array");
    v.assign(j.size(), false);
    for (std::size_t i = 0; i < j.size(); ++i) {
        // v[i] is a proxy for a bit, so Read needs a real bool to fill.
        bool b = false;
        try {
            FieldTraits<bool>::Read(b, j[i], ctx);
        } catch (const FieldError& e) {
            throw FieldError("[" + std::to_string(i) + "]: " + e.what());
        }
        v[i] = b;
    }
}

void FieldTraits<Color>::Read(Color& v, const Json& j, ReadContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned rgba = 0;
        // sscanf alone would take "#12zz34" as 0x12, stopping at the first z; the search for other
        // characters refuses it.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  std::sscanf(s.c_str() + 1, "%x", &rgba) == 1 &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
        // Six digits lack alpha, so they move up a byte and an opaque one is added: #ff8000
        // becomes 0xff8000ff, which gives 1, about 0.502, 0 and 1.
        if (s.size() == 7) rgba = (rgba << 8) | 0xff;
        v = {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
             (rgba & 0xff) / 255.0f};
        return;
    }
    if (j.is_array() && j.size() == 3) {
        detail::ReadFloats(j, &v.r, 3, "[r, g, b, a]");
        v.a = 1;
        return;
    }
    // Also the place where a value that is neither a string nor an array is refused.
    detail::ReadFloats(j, &v.r, 4, "[r, g, b(, a)] or \"#rrggbb\"");
}

Json FieldTraits<Color>::Write(const Color& v, WriteContext&) { return detail::WriteFloats(&v.r, 4); }

} // namespace furrow

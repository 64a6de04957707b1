/*
 * Reads typed fields out of a JSON object over defaults that the caller has already set, and
 * reports what does not fit instead of throwing. Each Read goes through Find, which also notes the
 * key as known; a converter then gives a value or nothing, and only a value reaches the field.
 * Finish compares the object's keys with the noted ones and reports the rest, so it has to come
 * after the last Read. Nested objects get a reader of their own that writes to the same problem
 * list.
 */
#include "content/JsonFields.h"

#include <cmath>
#include <limits>
#include <optional>

namespace Mellop::Core {
namespace {

using nlohmann::json;

std::optional<float> AsFloat(const json& v) {
    if (!v.is_number()) {
        return std::nullopt;
    }
    return v.get<float>();
}

std::optional<int> AsInt(const json& v) {
    if (v.is_number_integer()) {
        const auto value = v.get<long long>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
        return std::nullopt;
    }
    if (v.is_number_float()) {
        const double value = v.get<double>();
        // The range is tested on the double, before the cast, because converting an out-of-range
        // double to int is undefined.
        if (std::floor(value) == value && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    return std::nullopt;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Platform::Color> ParseColor(const std::string& text) {
    // Only 7 or 9 characters pass, so the loop below always finds both digits of a pair.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255, so the six-digit form is opaque.
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    // A length of 7 gives i = 0 to 2, and a length of 9 gives i = 0 to 3, which just fills the
    // four bytes.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // For example "2B" gives 2 * 16 + 11 = 43.
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Platform::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// [r, g, b] or [r, g, b, a], each a fraction from 0 to 1: for a shade between two byte steps.
std::optional<Platform::Color> ColorFromFractions(const json& v) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) {
        return std::nullopt;
    }
    // Alpha starts at 1, so a list of three is opaque.
    std::array<float, 4> rgba{0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::optional<float> f = AsFloat(v[i]);
        if (!f || *f < 0.0f || *f > 1.0f) {
            return std::nullopt;
        }
        rgba[i] = *f;
    }
    return Platform::Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

// [x, y] (and z when allowed); nothing when the value is not such a list.
std::optional<std::array<float, 3>> AsVector(const json& v, bool allowZ) {
    if (!v.is_array() || v.size() < 2 || v.size() > (allowZ ? 3u : 2u)) {
        return std::nullopt;
    }
    // A list of two leaves z at 0.
    std::array<float, 3> xyz{0, 0, 0};
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::optional<float> f = AsFloat(v[i]);
        if (!f) {
            return std::nullopt;
        }
        xyz[i] = *f;
    }
    return xyz;
}

}  // namespace

JsonFields::JsonFields(const json& object, std::string file, std::string path, ContentProblems& problems)
    : object_(object),
      file_(std::move(file)),
      path_(std::move(path)),
      problems_(problems),
      isObject_(object.is_object()) {
    // Reported once here; after that Find gives null for every key and Finish returns at once, so
    // a wrong value does not set off a problem for each field.
    if (!isObject_) {
        problems_.Add(file_, path_, "expected an object");
    }
}

// Key "b" under path "a" is reported as "a.b", and at the top level as plain "b".
std::string JsonFields::Where(const char* key) const {
    return path_.empty() ? key : path_ + "." + key;
}

const json* JsonFields::Find(const char* key) {
    // Noted before any check, so a key that is null or of the wrong type is not also reported as
    // unknown by Finish.
    used_.insert(key);
    if (!isObject_) {
        return nullptr;
    }
    const auto it = object_.find(key);
    // An explicit null is treated like a missing key: the field keeps its default and nothing is
    // reported.
    return it == object_.end() || it->is_null() ? nullptr : &*it;
}

bool JsonFields::ExpectArray(const json& v, const char* key) {
    if (!v.is_array()) {
        problems_.Add(file_, Where(key), "expected a list");
        return false;
    }
    return true;
}

void JsonFields::Read(const char* key, float& field) {
    if (const json* v = Find(key)) {
        if (const auto f = AsFloat(*v)) {
            field = *f;
        } else {
            problems_.Add(file_, Where(key), "expected a number");
        }
    }
}

void JsonFields::Read(const char* key, int& field) {
    if (const json* v = Find(key)) {
        if (const auto i = AsInt(*v)) {
            field = *i;
        } else {
            problems_.Add(file_, Where(key), "expected a whole number");
        }
    }
}

void JsonFields::Read(const char* key, bool& field) {
    if (const json* v = Find(key)) {
        if (v->is_boolean()) {
            field = v->get<bool>();
        } else {
            problems_.Add(file_, Where(key), "expected true or false");
        }
    }
}

void JsonFields::Read(const char* key, std::string& field) {
    if (const json* v = Find(key)) {
        if (v->is_string()) {
            field = v->get<std::string>();
        } else {
            problems_.Add(file_, Where(key), "expected a string");
        }
    }
}

void JsonFields::Read(const char* key, Platform::Vector2& field) {
    if (const json* v = Find(key)) {
        // A third number is refused here, not dropped, so [1, 2, 3] is reported and the field
        // stays as it was.
        if (const auto xyz = AsVector(*v, false)) {
            field = {(*xyz)[0], (*xyz)[1]};
        } else {
            problems_.Add(file_, Where(key), "expected [x, y]");
        }
    }
}

void JsonFields::Read(const char* key, Platform::Vector3& field) {
    if (const json* v = Find(key)) {
        if (const auto xyz = AsVector(*v, true)) {
            // All three parts are replaced: [1, 2] sets z to 0 and does not keep the default z.
            field = {(*xyz)[0], (*xyz)[1], (*xyz)[2]};
        } else {
            problems_.Add(file_, Where(key), "expected [x, y] or [x, y, z]");
        }
    }
}

void JsonFields::Read(const char* key, Platform::Color& field) {
    if (const json* v = Find(key)) {
        // The kind of value picks the form, so a bad list gets the message about fractions and
        // anything else the one about hex strings.
        if (v->is_array()) {
            if (const std::optional<Platform::Color> c = ColorFromFractions(*v)) {
                field = *c;
            } else {
                problems_.Add(file_, Where(key),
                              "expected a colour [r, g, b] or [r, g, b, a] of fractions 0 to 1");
            }
            return;
        }
        const std::optional<Platform::Color> c =
            v->is_string() ? ParseColor(v->get<std::string>()) : std::nullopt;
        if (c) {
            field = *c;
        } else {
            problems_.Add(file_, Where(key), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
    }
}

namespace {
// Reads every entry of a list with `convert`; a bad entry is reported and the field keeps its default.
template <typename T, typename Convert>
void ReadList(const json* v, std::vector<T>& field, const std::string& where, ContentProblems& problems,
              const std::string& file, const char* expected, Convert convert) {
    if (v == nullptr) {
        return;
    }
    if (!v->is_array()) {
        problems.Add(file, where, "expected a list");
        return;
    }
    // Entries are gathered aside, so the default list is never half overwritten. With [1, "x", 3]
    // read as numbers, entry [1] is reported, the loop still checks the rest, and the default
    // stays.
    std::vector<T> values;
    values.reserve(v->size());
    bool ok = true;
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (const std::optional<T> value = convert((*v)[i])) {
            values.push_back(*value);
        } else {
            problems.Add(file, where + "[" + std::to_string(i) + "]", expected);
            ok = false;
        }
    }
    // An empty list has no bad entry, so it replaces the default with an empty one.
    if (ok) {
        field = std::move(values);
    }
}
}  // namespace

void JsonFields::Read(const char* key, std::vector<float>& field) {
    ReadList(Find(key), field, Where(key), problems_, file_, "expected a number", AsFloat);
}

void JsonFields::Read(const char* key, std::vector<int>& field) {
    ReadList(Find(key), field, Where(key), problems_, file_, "expected a whole number", AsInt);
}

void JsonFields::Read(const char* key, std::vector<std::string>& field) {
    ReadList(Find(key), field, Where(key), problems_, file_, "expected a string", [](const json& v) {
        return v.is_string() ? std::optional(v.get<std::string>()) : std::nullopt;
    });
}

void JsonFields::Read(const char* key, std::vector<Platform::Vector2>& field) {
    ReadList(Find(key), field, Where(key), problems_, file_, "expected [x, y]",
             [](const json& v) -> std::optional<Platform::Vector2> {
                 if (const auto xyz = AsVector(v, false)) {
                     return Platform::Vector2{(*xyz)[0], (*xyz)[1]};
                 }
                 return std::nullopt;
             });
}

void JsonFields::Read(const char* key, Platform::AnimationCurve& field) {
    if (const json* v = Find(key)) {
        try {
            // If FromJson throws, the assignment does not happen and the field keeps its old
            // curve.
            field = Platform::AnimationCurve::FromJson(*v);
        } catch (const json::exception&) {
            problems_.Add(file_, Where(key), "expected a curve {\"keys\": [{\"time\", \"value\", ...}]}");
        }
    }
}

void JsonFields::Object(const char* key, const std::function<void(JsonFields&)>& read) {
    if (const json* v = Find(key)) {
        // The longer path makes nested problems show where they are. If the value is not an
        // object, the constructor reports it and `read` still runs, but finds nothing.
        JsonFields nested(*v, file_, Where(key), problems_);
        read(nested);
        // Called here so that `read` need not do it; the outer reader still needs its own Finish.
        nested.Finish();
    }
}

void JsonFields::Finish() {
    if (!isObject_) {
        return;
    }
    for (const auto& [key, value] : object_.items()) {
        if (!used_.contains(key)) {
            problems_.Add(file_, Where(key.c_str()), "unknown field");
        }
    }
}

}  // namespace Mellop::Core

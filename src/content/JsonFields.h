#pragma once
// Reads the fields of one JSON object of a content file into a record.
//
// Each Read leaves the field at its default when the key is missing or null, and records a problem
// (file and dotted field path) when the value has the wrong kind. Finish() reports every key no Read
// asked for, which catches misspelt field names; nested readers finish themselves.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentProblems.h"
#include "platform/AnimationCurve.h"
#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Mellop::Core {

class JsonFields {
public:
    // `object` must outlive the reader. A value that is not an object is itself reported.
    JsonFields(const nlohmann::json& object, std::string file, std::string path, ContentProblems& problems);

    void Read(const char* key, float& field);
    void Read(const char* key, int& field);
    void Read(const char* key, bool& field);
    void Read(const char* key, std::string& field);
    void Read(const char* key, Platform::Vector2& field);
    void Read(const char* key, Platform::Vector3& field);
    void Read(const char* key, Platform::Color& field);
    void Read(const char* key, std::vector<float>& field);
    void Read(const char* key, std::vector<int>& field);
    void Read(const char* key, std::vector<std::string>& field);
    void Read(const char* key, std::vector<Platform::Vector2>& field);
    void Read(const char* key, Platform::AnimationCurve& field);

    // An enumeration value by name; `names` lists the names in enumeration order.
    template <typename Enum, std::size_t N>
    void ReadEnum(const char* key, Enum& field, const std::array<std::string_view, N>& names) {
        if (const nlohmann::json* v = Find(key)) {
            EnumFromName(*v, Where(key), field, names);
        }
    }
    template <typename Enum, std::size_t N>
    void ReadEnumList(const char* key, std::vector<Enum>& field,
                      const std::array<std::string_view, N>& names) {
        const nlohmann::json* v = Find(key);
        if (v == nullptr || !ExpectArray(*v, key)) {
            return;
        }
        std::vector<Enum> values;
        for (std::size_t i = 0; i < v->size(); ++i) {
            Enum e{};
            if (EnumFromName((*v)[i], Where(key) + "[" + std::to_string(i) + "]", e, names)) {
                values.push_back(e);
            }
        }
        field = std::move(values);
    }

    // A nested object read by `read`.
    void Object(const char* key, const std::function<void(JsonFields&)>& read);
    // A list of objects, each read into a new T by `read`.
    template <typename T>
    void ObjectList(const char* key, std::vector<T>& field,
                    const std::function<void(JsonFields&, T&)>& read) {
        const nlohmann::json* v = Find(key);
        if (v == nullptr || !ExpectArray(*v, key)) {
            return;
        }
        std::vector<T> values(v->size());
        for (std::size_t i = 0; i < v->size(); ++i) {
            JsonFields entry((*v)[i], file_, Where(key) + "[" + std::to_string(i) + "]", problems_);
            read(entry, values[i]);
            entry.Finish();
        }
        field = std::move(values);
    }

    // Marks a key as known without reading it (a key another part of the code reads).
    void Skip(const char* key) { used_.insert(key); }
    void Finish();

    const std::string& file() const { return file_; }
    // False when the value read is not an object (which is reported).
    bool isObject() const { return isObject_; }
    // The dotted path of a key of this object, as problems name it.
    std::string Where(const char* key) const;
    void Problem(const std::string& field, const std::string& message) {
        problems_.Add(file_, field, message);
    }

private:
    const nlohmann::json* Find(const char* key);
    bool ExpectArray(const nlohmann::json& v, const char* key);

    template <typename Enum, std::size_t N>
    bool EnumFromName(const nlohmann::json& v, const std::string& where, Enum& field,
                      const std::array<std::string_view, N>& names) {
        if (v.is_string()) {
            const std::string name = v.get<std::string>();
            for (std::size_t i = 0; i < N; ++i) {
                if (names[i] == name) {
                    field = static_cast<Enum>(i);
                    return true;
                }
            }
            problems_.Add(file_, where, "unknown value \"" + name + "\"");
            return false;
        }
        problems_.Add(file_, where, "expected the name of a value");
        return false;
    }

    const nlohmann::json& object_;
    std::string file_;
    std::string path_;
    ContentProblems& problems_;
    std::set<std::string, std::less<>> used_;
    bool isObject_;
};

}  // namespace Mellop::Core

/*
 * Turns the text of an expected value into JSON, walks a document to the value at a dotted path,
 * and compares the two. Matches adds the array-contains rule on top of Equal, which does the
 * strict recursive comparison. Malformed text ends as a string and a path that leads nowhere as a
 * null pointer, not as an exception.
 */
#include "platform/JsonMatch.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Mellop::Platform {

nlohmann::json JsonMatch::ParseValue(std::string_view text) {
    // With exceptions off, a failed parse yields a discarded value, which is how a bare word such
    // as Locked ends up as a string.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return nlohmann::json(std::string(text));
    }
    return value;
}

const nlohmann::json* JsonMatch::Find(const nlohmann::json& root, std::string_view dottedPath) {
    const nlohmann::json* at = &root;
    std::size_t begin = 0;
    // The <= gives an empty last key its turn: "a." asks for "a" and then for a member named "".
    while (begin <= dottedPath.size()) {
        const std::size_t dot = std::min(dottedPath.find('.', begin), dottedPath.size());
        const std::string_view key = dottedPath.substr(begin, dot - begin);
        if (at->is_object()) {
            const auto member = at->find(key);
            if (member == at->end()) {
                return nullptr;
            }
            at = &*member;
        } else if (at->is_array()) {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
            // The whole key must be an index in range, so "1x", "-1" and an empty key lead
            // nowhere.
            if (error != std::errc{} || end != key.data() + key.size() || index >= at->size()) {
                return nullptr;
            }
            at = &(*at)[index];
        } else {
            return nullptr;
        }
        begin = dot + 1;
    }
    return at;
}

bool JsonMatch::Matches(const nlohmann::json& actual, const nlohmann::json& expected) {
    if (Equal(actual, expected)) {
        return true;
    }
    // Elements are compared with Equal, not Matches, so only one level is opened: [["a"]] does not
    // match "a".
    return actual.is_array() && std::any_of(actual.begin(), actual.end(),
                                            [&](const nlohmann::json& e) { return Equal(e, expected); });
}

bool JsonMatch::Equal(const nlohmann::json& actual, const nlohmann::json& expected) {
    // Numbers are handled before the type check because the library gives 3 and 3.0 different
    // types.
    if (actual.is_number() && expected.is_number()) {
        const double a = actual.get<double>();
        const double e = expected.get<double>();
        const double tolerance = kTolerance * std::max({1.0, std::abs(a), std::abs(e)});
        return std::abs(a - e) <= tolerance;
    }
    if (actual.type() != expected.type()) {
        return false;
    }
    if (actual.is_array()) {
        // The size check must come first: std::equal takes its length from actual alone and would
        // run past a shorter expected.
        return actual.size() == expected.size() &&
               std::equal(actual.begin(), actual.end(), expected.begin(),
                          [](const nlohmann::json& a, const nlohmann::json& e) { return Equal(a, e); });
    }
    if (actual.is_object()) {
        // With equal sizes, finding each expected key in actual also rules out extra members
        // there.
        if (actual.size() != expected.size()) {
            return false;
        }
        for (const auto& [key, value] : expected.items()) {
            const auto member = actual.find(key);
            if (member == actual.end() || !Equal(*member, value)) {
                return false;
            }
        }
        return true;
    }
    return actual == expected;
}

}  // namespace Mellop::Platform

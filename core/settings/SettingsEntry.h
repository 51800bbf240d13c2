#pragma once
// A node of the settings tree: children keyed by one id part each, kept in
// insertion order because catalogue order throughout the game is that order.
#include "core/settings/KeyInfo.h"
#include "core/settings/Keys.h"
#include "core/settings/SettingsValue.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Tarvik::Settings {

// Full id to leaf, depth-first in insertion order.
using FlatMap = std::vector<std::pair<std::string, Value>>;

namespace detail {
void LogTypesDiffer();
} // namespace detail

class Entry {
public:
    using Child = std::pair<std::string, Value>;

    Entry() = default;
    // Children are shared nodes: a copy would alias them, so only moves are allowed.
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    Entry(Entry&&) = default;
    Entry& operator=(Entry&&) = default;

    // Walks `keyId`, adding empty nodes where parts are missing. This node for
    // an empty id; nullptr when the path runs through a leaf.
    Entry* CreateEntry(std::string_view keyId);

    // Adds `value` as the newest child. False, and nothing stored, when the key is taken.
    bool AddChild(std::string key, Value value);

    // Replaces the child at the key's value id in the node at its path id,
    // keeping its position. False when there is no such child.
    bool UpdateValue(const KeyInfo& key, Value value);

    // True when the id holds a value of the key's kind.
    bool HasValue(const KeyInfo& key) const;

    // This node for an empty id, the walked node otherwise; nullptr when the
    // walk finds nothing or a leaf.
    Entry* GetEntry(std::string_view keyId);
    const Entry* GetEntry(std::string_view keyId) const;

    // The walked value, node or leaf; nullptr when absent. An id with an empty
    // part is never found.
    const Value* GetValue(std::string_view keyId) const;

    // Uncached typed read; the key's kind plays no part. Another kind logs the
    // types-differ error; both that and an absent id answer the default.
    template <class T>
    T GetValue(const KeyInfo& key, T defaultValue) const {
        const Value* value = GetValue(key.id);
        if (value == nullptr) return defaultValue;
        if (const T* typed = std::get_if<T>(value)) return *typed;
        detail::LogTypesDiffer();
        return defaultValue;
    }

    const std::vector<Child>& Children() const { return m_children; }
    std::vector<std::string> ChildKeys() const;

    FlatMap ToSingleDictionary() const;
    // Appends this node's leaves; their ids are `prefix` + "." + key (just the key for an empty prefix).
    void ToSingleDictionary(FlatMap& out, std::string_view prefix) const;
    // One "id\tvalue\n" line per leaf.
    std::string ToString() const;

    // A none value never passes. An unknown kind logs and fails.
    static bool ValidateType(Keys::Type type, const Value& value);
    // Bool, with a log, for a none value.
    static Keys::Type GetType(const Value& value);
    // True for texts, floats, integers and booleans: the kinds remote overrides may replace.
    static bool TypeIsRemoteEditable(const Value& value);

    // For "a.b.c": value id "c", path id "a.b", root "a", nested path "b.c".
    // Without a ".": the value id and the root are the whole id, the path and nested path empty.
    static std::string GetValueId(std::string_view id);
    static std::string GetPathId(std::string_view id);
    static std::string GetRootPath(std::string_view id);
    static std::string GetNestedPathId(std::string_view id);

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    const Value* FindChild(std::string_view key) const;
    Value* FindChild(std::string_view key);

    std::vector<Child> m_children;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> m_index; // key -> position in m_children
};

} // namespace Tarvik::Settings

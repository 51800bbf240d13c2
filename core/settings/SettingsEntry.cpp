/*
 * Implements the settings tree node: lookup, insertion and replacement by dotted id, flattening
 * into a list of leaves, and checks of a value's kind. A node holds its children in a vector that
 * fixes their order, plus a hash index from key to vector position, and the two must grow
 * together. Reads and updates share one dotted walk that takes an id part per level and descends
 * through shared child nodes. Printing flattens the tree first.
 */
#include "core/settings/SettingsEntry.h"


#include <memory>

#include "core/util/U.h"

namespace Tarvik::Settings {
namespace {

constexpr std::string_view kUnknownType = "An attempt to work with an unknown type in settings";

template <class T>
bool Holds(const Value& value) {
    return std::holds_alternative<T>(value);
}

} // namespace

namespace detail {
void LogTypesDiffer() { U::LogError("An expected and a real types of a setting value are different"); }
} // namespace detail

// ---------------------------------------------------------------------------
// Children

const Value* Entry::FindChild(std::string_view key) const {
    // The transparent KeyHash and std::equal_to<> let the index be searched by a string_view
    // without building a std::string.
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_children[it->second].second;
}

// The pointer reaches into m_children, so a later AddChild on the same node may reallocate the
// vector and leave it dangling.
Value* Entry::FindChild(std::string_view key) {
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_children[it->second].second;
}

bool Entry::AddChild(std::string key, Value value) {
    if (m_index.contains(key)) return false;
    // The size before the append is the position the new child will get, so this must precede the
    // emplace_back, which also moves the key away. No method removes or reorders children, so
    // stored positions stay valid.
    m_index.emplace(key, m_children.size());
    m_children.emplace_back(std::move(key), std::move(value));
    return true;
}

std::vector<std::string> Entry::ChildKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_children.size());
    for (const auto& [key, value] : m_children) keys.push_back(key);
    return keys;
}

// ---------------------------------------------------------------------------
// Walks

const Value* Entry::GetValue(std::string_view keyId) const {
    // For "a.b.c" the loop looks up "a", then "b" in that node, then "c", whose value is returned
    // whatever its kind. A trailing dot, as in "a.", leaves an empty rest after the first step and
    // ends in nullptr.
    const Entry* node = this;
    while (true) {
        if (keyId.empty()) return nullptr;
        const size_t dot = keyId.find('.');
        const std::string_view part = keyId.substr(0, dot);
        if (part.empty()) return nullptr;
        const Value* child = node->FindChild(part);
        if (child == nullptr || dot == std::string_view::npos) return child;
        // More parts follow, so this child must be a live node; a leaf or a null pointer in the
        // middle ends the walk.
        const auto* next = std::get_if<std::shared_ptr<Entry>>(child);
        if (next == nullptr || *next == nullptr) return nullptr;
        node = next->get();
        keyId.remove_prefix(dot + 1);
    }
}

const Entry* Entry::GetEntry(std::string_view keyId) const {
    if (keyId.empty()) return this;
    const Value* value = GetValue(keyId);
    if (value == nullptr) return nullptr;
    const auto* node = std::get_if<std::shared_ptr<Entry>>(value);
    return node == nullptr ? nullptr : node->get();
}

Entry* Entry::GetEntry(std::string_view keyId) {
    // Shares the const walk; the cast only undoes the const added on this line, and child nodes
    // are held as non-const Entry.
    return const_cast<Entry*>(static_cast<const Entry*>(this)->GetEntry(keyId));
}

Entry* Entry::CreateEntry(std::string_view keyId) {
    Entry* node = this;
    while (!keyId.empty()) {
        const size_t dot = keyId.find('.');
        const std::string_view part = keyId.substr(0, dot);
        Value* child = node->FindChild(part);
        if (child == nullptr) {
            auto created = std::make_shared<Entry>();
            // Taken before created is moved into the child list. The node lives on the heap, so
            // raw stays valid even when the parent's vector reallocates.
            Entry* raw = created.get();
            node->AddChild(std::string(part), std::move(created));
            node = raw;
        } else {
            const auto* next = std::get_if<std::shared_ptr<Entry>>(child);
            if (next == nullptr || *next == nullptr) return nullptr; // runs through a leaf
            node = next->get();
        }
        keyId = dot == std::string_view::npos ? std::string_view() : keyId.substr(dot + 1);
    }
    return node;
}

bool Entry::HasValue(const KeyInfo& key) const {
    const Value* value = GetValue(key.id);
    return value != nullptr && ValidateType(key.type, *value);
}

bool Entry::UpdateValue(const KeyInfo& key, Value value) {
    // For "a.b.c" this finds node "a.b" and then replaces its child "c"; for a bare "c" the path
    // is empty and GetEntry returns this node. The key's kind is not compared with the new value.
    Entry* node = GetEntry(GetPathId(key.id));
    if (node == nullptr) return false;
    Value* child = node->FindChild(GetValueId(key.id));
    if (child == nullptr) return false;
    *child = std::move(value);
    return true;
}

// ---------------------------------------------------------------------------
// Flattening

FlatMap Entry::ToSingleDictionary() const {
    FlatMap out;
    ToSingleDictionary(out, "");
    return out;
}

void Entry::ToSingleDictionary(FlatMap& out, std::string_view prefix) const {
    for (const auto& [key, value] : m_children) {
        std::string fullId = prefix.empty() ? key : std::string(prefix) + "." + key;
        const auto* node = std::get_if<std::shared_ptr<Entry>>(&value);
        // A null node pointer is emitted as a leaf, while a live node without children adds
        // nothing to the list.
        if (node != nullptr && *node != nullptr)
            (*node)->ToSingleDictionary(out, fullId);
        else
            out.emplace_back(std::move(fullId), value);
    }
}

std::string Entry::ToString() const {
    std::string text;
    for (const auto& [id, value] : ToSingleDictionary()) text += id + "\t" + Settings::ToText(value) + "\n";
    return text;
}

// ---------------------------------------------------------------------------
// Kinds

bool Entry::ValidateType(Keys::Type type, const Value& value) {
    // Without this a null asset or node pointer would pass, since its alternative is still the
    // active one.
    if (IsNone(value)) return false;
    switch (type) {
    case Keys::Type::Entry: return Holds<std::shared_ptr<Entry>>(value);
    case Keys::Type::String: return Holds<std::string>(value);
    case Keys::Type::Float: return Holds<float>(value);
    case Keys::Type::Int: return Holds<int32_t>(value);
    case Keys::Type::Bool: return Holds<bool>(value);
    case Keys::Type::Color: return Holds<engine::Color>(value);
    case Keys::Type::Curve: return Holds<std::shared_ptr<const engine::Curve>>(value);
    case Keys::Type::Sprite: return Holds<std::shared_ptr<const engine::SpriteAsset>>(value);
    case Keys::Type::ObjectTemplate: return Holds<std::shared_ptr<const engine::ObjectTemplateAsset>>(value);
    case Keys::Type::Material: return Holds<std::shared_ptr<const engine::MaterialAsset>>(value);
    }
    U::LogError(kUnknownType);
    return false;
}

Keys::Type Entry::GetType(const Value& value) {
    if (!IsNone(value)) {
        // A variant has one active alternative, so the order of these tests does not affect the
        // result.
        if (Holds<int32_t>(value)) return Keys::Type::Int;
        if (Holds<float>(value)) return Keys::Type::Float;
        if (Holds<std::string>(value)) return Keys::Type::String;
        if (Holds<bool>(value)) return Keys::Type::Bool;
        if (Holds<std::shared_ptr<const engine::Curve>>(value)) return Keys::Type::Curve;
        if (Holds<engine::Color>(value)) return Keys::Type::Color;
        if (Holds<std::shared_ptr<Entry>>(value)) return Keys::Type::Entry;
        if (Holds<std::shared_ptr<const engine::SpriteAsset>>(value)) return Keys::Type::Sprite;
        if (Holds<std::shared_ptr<const engine::ObjectTemplateAsset>>(value)) return Keys::Type::ObjectTemplate;
        if (Holds<std::shared_ptr<const engine::MaterialAsset>>(value)) return Keys::Type::Material;
    }
    U::LogError(kUnknownType);
    return Keys::Type::Bool;
}

bool Entry::TypeIsRemoteEditable(const Value& value) {
    // Checked directly rather than through GetType: a none value must not pass as Bool.
    return !IsNone(value) &&
           (Holds<std::string>(value) || Holds<float>(value) || Holds<int32_t>(value) || Holds<bool>(value));
}

// ---------------------------------------------------------------------------
// Id parts

std::string Entry::GetValueId(std::string_view id) {
    // Splits at the last dot, so together with GetPathId it parts an id into its final key and the
    // rest; GetRootPath and GetNestedPathId split at the first dot instead.
    const size_t dot = id.rfind('.');
    return std::string(dot == std::string_view::npos ? id : id.substr(dot + 1));
}

std::string Entry::GetPathId(std::string_view id) {
    const size_t dot = id.rfind('.');
    return std::string(dot == std::string_view::npos ? std::string_view() : id.substr(0, dot));
}

std::string Entry::GetRootPath(std::string_view id) { return std::string(id.substr(0, id.find('.'))); }

std::string Entry::GetNestedPathId(std::string_view id) {
    const size_t dot = id.find('.');
    return std::string(dot == std::string_view::npos ? std::string_view() : id.substr(dot + 1));
}

} // namespace Tarvik::Settings

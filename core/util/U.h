#pragma once
// The game's one log: plain lines, or tagged "[tag]: message" on a channel such as
// "gameplay" or "matchmaking", written in every build. Game code logs through it, not
// through engine::Log directly. Messages and tags are any streamable value; enums with
// member names are written by name.
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

namespace Tarvik {

class U {
public:
    template <class Message>
    static void Log(const Message& message) {
        engine::Log::Info(Text(message));
    }
    template <class Message, class Tag>
    static void Log(const Message& message, const Tag& tag) {
        engine::Log::Info(Tagged(message, tag));
    }

    template <class Message>
    static void LogWarning(const Message& message) {
        engine::Log::Warning(Text(message));
    }

    template <class Message>
    static void LogError(const Message& message) {
        engine::Log::Error(Text(message));
    }
    // context is the scene object the line is about. The engine log has no object links
    // yet, so it is not written. Only class objects qualify, so a text passed by mistake as
    // the second argument does not compile instead of vanishing as a "context".
    template <class Message, class Context>
        requires std::is_class_v<Context>
    static void LogError(const Message& message, const Context* context) {
        static_cast<void>(context);
        engine::Log::Error(Text(message));
    }
    template <class Message, class Tag>
    static void LogError(const Message& message, const void* context, const Tag& tag) {
        static_cast<void>(context);
        engine::Log::Error(Tagged(message, tag));
    }

    // The text form of any value the log accepts.
    template <class Value>
    static std::string Text(const Value& value) {
        if constexpr (engine::NamedEnum<Value>) {
            return engine::EnumName(value);
        } else if constexpr (std::is_convertible_v<const Value&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

private:
    template <class Message, class Tag>
    static std::string Tagged(const Message& message, const Tag& tag) {
        return "[" + Text(tag) + "]: " + Text(message);
    }
};

} // namespace Tarvik

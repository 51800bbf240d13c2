/*
 * Turns a C++ type into its readable dotted name, falling back to the raw typeid name when
 * demangling fails.
 */
#pragma once
// Full type names for naming scene objects ("Tarvik.EnergyManager").
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

template <class T>
std::string FullTypeName() {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    // "a::b::C" becomes "a.b.C".
    for (size_t pos = name.find("::"); pos != std::string::npos; pos = name.find("::", pos + 1)) name.replace(pos, 2, ".");
    return name;
}

} // namespace engine

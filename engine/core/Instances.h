#pragma once
// Every live object of a component class, kept as they are made, so per-frame passes (drawing,
// canvases, layouts) need not search the whole scene. A class derives from Instances<Itself>.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class Instances {
public:
    // The live objects in creation order, inactive and disabled ones included (callers filter).
    // The list holds the bases: a base cannot name its T while T is still being built.
    class View {
    public:
        class Iterator {
        public:
            explicit Iterator(typename std::vector<Instances*>::const_iterator it) : m_it(it) {}
            T* operator*() const { return static_cast<T*>(*m_it); }
            Iterator& operator++() {
                ++m_it;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return m_it != other.m_it; }

        private:
            typename std::vector<Instances*>::const_iterator m_it;
        };
        Iterator begin() const { return Iterator(List().begin()); }
        Iterator end() const { return Iterator(List().end()); }
        std::size_t size() const { return List().size(); }
    };
    static View All() { return {}; }
    // Numbered as they are made.
    long creationIndex() const { return m_creationIndex; }

    Instances(const Instances&) = delete;
    Instances& operator=(const Instances&) = delete;

protected:
    Instances() : m_creationIndex(NextIndex()++) { List().push_back(this); }
    ~Instances() {
        // Indices only grow, so the list stays sorted by them.
        auto& all = List();
        const auto it = std::lower_bound(all.begin(), all.end(), m_creationIndex,
                                         [](const Instances* t, long index) { return t->m_creationIndex < index; });
        if (it != all.end() && *it == this) all.erase(it);
    }

private:
    static std::vector<Instances*>& List() {
        static std::vector<Instances*> list;
        return list;
    }
    static long& NextIndex() {
        static long next = 0;
        return next;
    }
    long m_creationIndex;
};

} // namespace engine

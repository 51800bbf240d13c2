#pragma once
// Every live object of a component class, kept as they are made, so per-frame passes (drawing,
// canvases, layouts) need not search the whole scene. A class derives from Instances<Itself>.
// Each entry knows its slot: a destroyed one only clears it, and the next one made closes the
// gaps once they are as many as the live entries, so a removal costs the same in any crowd.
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
            using Base = typename std::vector<Instances*>::const_iterator;
            Iterator(Base it, Base end) : m_it(it), m_end(end) { SkipGaps(); }
            T* operator*() const { return static_cast<T*>(*m_it); }
            Iterator& operator++() {
                ++m_it;
                SkipGaps();
                return *this;
            }
            bool operator!=(const Iterator& other) const { return m_it != other.m_it; }

        private:
            void SkipGaps() {
                while (m_it != m_end && !*m_it) ++m_it;
            }
            Base m_it;
            Base m_end;
        };
        Iterator begin() const { return Iterator(List().begin(), List().end()); }
        Iterator end() const { return Iterator(List().end(), List().end()); }
        std::size_t size() const { return List().size() - Gaps(); }
    };
    static View All() { return {}; }
    // Numbered as they are made.
    long creationIndex() const { return m_creationIndex; }

    Instances(const Instances&) = delete;
    Instances& operator=(const Instances&) = delete;

protected:
    Instances() : m_creationIndex(NextIndex()++) {
        auto& all = List();
        // Making one during a pass over the list is not allowed anyway (the list may grow),
        // so the gaps are closed here, in order. Destroying one during a pass stays safe.
        if (Gaps() > 0 && Gaps() * 2 >= all.size()) {
            std::size_t kept = 0;
            for (Instances* entry : all)
                if (entry) {
                    entry->m_slot = kept;
                    all[kept++] = entry;
                }
            all.resize(kept);
            Gaps() = 0;
        }
        m_slot = all.size();
        all.push_back(this);
    }
    ~Instances() {
        auto& all = List();
        if (m_slot < all.size() && all[m_slot] == this) {
            all[m_slot] = nullptr;
            ++Gaps();
        }
    }

private:
    static std::vector<Instances*>& List() {
        static std::vector<Instances*> list;
        return list;
    }
    static std::size_t& Gaps() {
        static std::size_t gaps = 0;
        return gaps;
    }
    static long& NextIndex() {
        static long next = 0;
        return next;
    }
    long m_creationIndex;
    std::size_t m_slot = 0;
};

} // namespace engine

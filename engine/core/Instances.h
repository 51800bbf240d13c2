#pragma once
// Every live object of a component class, kept as they are made, so per-frame passes (drawing,
// canvases, layouts) need not search the whole scene. A class derives from Instances<Itself>.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class Instances {
public:
    // In creation order; includes inactive and disabled ones (callers filter).
    static const std::vector<T*>& All() { return List(); }
    // Numbered as they are made.
    long creationIndex() const { return m_creationIndex; }

    Instances(const Instances&) = delete;
    Instances& operator=(const Instances&) = delete;

protected:
    Instances() : m_creationIndex(NextIndex()++) { List().push_back(static_cast<T*>(this)); }
    ~Instances() {
        // Indices only grow, so the list stays sorted by them.
        auto& all = List();
        const auto it = std::lower_bound(all.begin(), all.end(), m_creationIndex,
                                         [](const T* t, long index) { return t->creationIndex() < index; });
        if (it != all.end() && *it == static_cast<T*>(this)) all.erase(it);
    }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
    static long& NextIndex() {
        static long next = 0;
        return next;
    }
    long m_creationIndex;
};

} // namespace engine

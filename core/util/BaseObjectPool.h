#pragma once
// A pool of reusable elements on a scene component. It never shrinks or destroys elements;
// returned elements are reused after the older free ones.
#include <algorithm>
#include <vector>

#include "core/util/U.h"
#include "engine/core/Component.h"

namespace Tarvik {

template <class T>
class BaseObjectPool : public engine::Component {
public:
    int StartSize = 0;
    int IncrementAmount = 1;
    std::vector<T> UsedElements;
    std::vector<T> FreeElements;

    void Init(int startSize, int incrementAmount) {
        StartSize = startSize;
        IncrementAmount = incrementAmount;
        for (int i = 0; i < startSize; ++i) FreeElements.push_back(Create());
    }

    T GetFreeElement() {
        if (FreeElements.empty()) {
            // At least one, so a request always gets an element.
            const int amount = std::max(1, IncrementAmount);
            for (int i = 0; i < amount; ++i) FreeElements.push_back(Create());
        }
        T element = FreeElements.front();
        FreeElements.erase(FreeElements.begin());
        UsedElements.push_back(element);
        return element;
    }

    void ReturnElement(T element) {
        auto it = std::find(UsedElements.begin(), UsedElements.end(), element);
        if (it != UsedElements.end()) UsedElements.erase(it);
        FreeElements.push_back(element);
    }

protected:
    virtual T Create() {
        U::LogError("Create method not implemneted!");
        return T{};
    }
};

} // namespace Tarvik

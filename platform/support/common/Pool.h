#pragma once

#include "framework/Log.h"
#include "framework/TypeName.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace kestal {

// A stack of ready objects of one type, made up front so that a burst of
// requests later costs no construction. An empty pool still gives an object,
// a new one, with a warning that the estimate was short.
template <typename T> class Pool {
public:
    explicit Pool(int estimatedCount) {
        _pool.reserve(static_cast<std::size_t>(std::max(0, estimatedCount)));
        Store(estimatedCount);
    }

    T Get() {
        if (_pool.empty()) {
            fw::Log(fw::MessageLevel::Warning,
                    "Pool of " + fw::ShortTypeName(typeid(T)) + " is empty, creating from scratch");
            return T();
        }
        T item = std::move(_pool.back());
        _pool.pop_back();
        return item;
    }

    void Store(T item) { _pool.push_back(std::move(item)); }
    void Store(int count) {
        for (int i = 0; i < count; ++i)
            _pool.emplace_back();
    }

    std::size_t Count() const { return _pool.size(); }

private:
    std::vector<T> _pool;
};

} // namespace kestal

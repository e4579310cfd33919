#include "flow/PoolManager.h"

#include <cstdlib>
#include <cxxabi.h>

namespace hl {

std::map<std::string, std::unique_ptr<IPool>>& PoolManager::poolDic() {
    static std::map<std::string, std::unique_ptr<IPool>> pools;
    return pools;
}

bool PoolManager::hasPool(const std::string& key) { return poolDic().count(key) != 0; }

std::size_t PoolManager::poolCount() { return poolDic().size(); }

std::map<std::string, std::size_t> PoolManager::sizes() {
    std::map<std::string, std::size_t> out;
    for (const auto& [key, pool] : poolDic()) out[key] = pool->itemCount();
    return out;
}

void PoolManager::ResetPool() { poolDic().clear(); }

bool PoolManager::admit(const std::string& key) {
    auto it = poolDic().find(key);
    if (it == poolDic().end()) return true;
    if (it->second->orphaned()) {
        // The scene that made it is gone without a ResetPool; start afresh.
        Log::info("pool {} belonged to a scene that is gone; made again", key);
        poolDic().erase(it);
        return true;
    }
    // A stage that forgot to reset keeps the pool it has; its items are still good.
    Log::warning("pool {} already exists; the existing pool is kept until ResetPool", key);
    return false;
}

std::string PoolManager::demangle(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = (status == 0 && readable) ? readable : name;
    std::free(readable);
    return out;
}

}  // namespace hl

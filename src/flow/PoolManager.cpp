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

void PoolManager::ResetPool() { poolDic().clear(); }

bool PoolManager::admit(const std::string& key) {
    if (!hasPool(key)) return true;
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

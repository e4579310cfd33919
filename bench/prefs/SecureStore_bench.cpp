// Cost of the secure store at the sizes the game uses (about a dozen keys):
// a set seals and durably replaces the whole file, an open reads and checks it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/prefs/SecureStore.h"

namespace {

class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards. It
        // returns null on failure, and path is then left empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "henloop-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void fillLikeAPlaythrough(hl::SecureStore& store) {
    store.setInt("inGame.saveMapid", 5);
    store.setInt("inGame.tempLife", 9);
    store.setString("inGame.remainChicken", "0 1 3 4");
    store.setInt("inGame.saveCurrentChickenIndex", 2);
    store.setBool("inGame.ending", false);
    store.setBool("select.selecting", false);
    store.setBool("newbie", false);
    store.setInt("inGame.bakSukEndingCount", 1);
    store.setInt("inGame.otherEndingCount", 0);
    store.setBool("inGame.BGM", true);
    store.setBool("inGame.SFX", true);
    store.setInt("debug.startChicken", 0);
}

void SecureStoreSet(benchmark::State& state) {
    BenchFolder folder;
    // Declared after folder, so the store is destroyed before its folder is removed.
    hl::SecureStore store(folder.path);
    fillLikeAPlaythrough(store);
    int life = 0;
    // Values run 1, 2 ... 9, 0 and start after the stored 9, so each set changes the value and
    // none repeats the one before it.
    for (auto _ : state) benchmark::DoNotOptimize(store.setInt("inGame.tempLife", ++life % 10));
}
BENCHMARK(SecureStoreSet);

void SecureStoreOpen(benchmark::State& state) {
    BenchFolder folder;
    {
        // The inner scope destroys the writing store before timing starts; each timed pass then
        // opens the folder afresh.
        hl::SecureStore store(folder.path);
        fillLikeAPlaythrough(store);
    }
    for (auto _ : state) {
        hl::SecureStore store(folder.path);
        benchmark::DoNotOptimize(store.getInt("inGame.saveMapid", 0));
    }
}
BENCHMARK(SecureStoreOpen);

}  // namespace

#pragma once
// Checks the content the game reads besides scenes and prefabs, for
// `henloop --validate`: every map (prefabs its objects name, their fields
// and types, references, bounds, tilesets and the sprites they show), every
// atlas (drawings exist, borders fit), every animation controller and
// timeline (they read, their sprites exist, their events name operations
// some component has) and every sound recipe (it parses, and its rendered
// clip is there when the build's sound folder exists).
//
//   for (const auto& p : ContentValidator(engine, app.buildAssetsDir()).run()) std::cout << p.text() << "\n";
#include <string>
#include <vector>

#include "platform/level/MapInstance.h"

namespace hl {

class Engine;
class SpriteCatalog;

class ContentValidator {
public:
    // `builtAssetsDir`: where the build puts generated assets (audio/*.wav); empty skips clip checks.
    ContentValidator(Engine& engine, std::string builtAssetsDir);

    // Every problem, files in name order; file names relative to the assets folder.
    std::vector<LevelProblem> run();

    void checkAtlases(const SpriteCatalog& catalog, std::vector<LevelProblem>& out) const;
    void checkMaps(const SpriteCatalog& catalog, std::vector<LevelProblem>& out);
    void checkAnimations(const SpriteCatalog& catalog, std::vector<LevelProblem>& out) const;
    void checkSounds(std::vector<LevelProblem>& out) const;

    // Files under assets/<folder> (recursively) with one of the endings, relative to assets, sorted.
    std::vector<std::string> filesIn(const std::string& folder, const std::vector<std::string>& endings) const;

private:
    Engine& engine_;
    std::string builtAssetsDir_;
};

}  // namespace hl

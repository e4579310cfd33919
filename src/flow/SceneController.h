#pragma once
// The loading screen, and the state that must outlive a scene change without
// being saved: which map to play, the save point of this attempt, the last
// chicken that left the party. Every entry into "InGame" from another scene
// goes through LoadScene, which shows the loading screen for the stored map.
#include <memory>
#include <string>

#include "flow/ChapterInfoDatas.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class Image;
class UiText;
struct SceneLoadOperation;

class SceneController : public Component {
public:
    // Editor-set.
    Ref<Image> progressBar;
    Vec2 loadingBarDefaultSize{};
    Ref<UiText> mapName;
    Ref<Image> mapImg;
    Ref<Image> mapIconimg;
    std::string mapData = "ChapterInfoDatas";  // data file assets/data/<mapData>.json

    // Process-wide, never saved.
    static inline std::string nextScene;
    static inline bool isLoaded = false;
    static inline int targetDieChicken = 0;
    static inline int targetMapId = 0;
    static inline bool isTitleToEnding = false;
    static inline bool isSavePointChecked = false;
    static inline Vec2 savePointPos{};

    static void describe(TypeBuilder<SceneController>& t);

    // Clears the pools and shows the loading screen, which then loads sceneName.
    static void LoadScene(const std::string& sceneName);
    // targetMapId = stored "inGame.saveMapid".
    static void Init();
    // Back to the program-start values (tests; a new playthrough does not use it).
    static void resetStatics();

    void awake() override;
    void start() override;

    // The table read at set-up (for tests and the driver).
    const ChapterInfoDatas& table() const { return table_; }
    int shownMapId() const { return shownMapId_; }

private:
    Task Loading();
    void setBarProgress(float progress);

    ChapterInfoDatas table_;
    int shownMapId_ = 0;
    std::shared_ptr<SceneLoadOperation> op_;
};

}  // namespace hl

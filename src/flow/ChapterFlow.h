#pragma once
// Where the game goes when a chapter is over: its last map cleared (the
// farm's goal) or its boss run won. Both ends of a chapter take the same way,
// so it is written once here.
namespace hl {

class ChapterFlow {
public:
    // The chicken that played the chapter leaves the party, the map id in
    // SceneController::targetMapId (already the next chapter's first map) is
    // stored so that a restart resumes there, and the chapter's farewell
    // cutscene ("CutScenes") plays. The caller has emptied the object pools.
    static void EndChapter(int playedChicken);
};

}  // namespace hl

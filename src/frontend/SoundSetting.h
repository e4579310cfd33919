#pragma once

namespace hl {

// The two sound switches of the pause menu's sound page.
enum class SoundSetting { BGM = 0, SFX = 1 };

}  // namespace hl

#pragma once

namespace hl {

// The pause menu's page changes.
enum class OptionBtnIdx { EXIT = 0, PAUSE = 1, SETTING = 2, SOUND = 3, CREDIT = 4, EXITPANEL = 5 };

}  // namespace hl

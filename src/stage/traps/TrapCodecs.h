#pragma once
// Both trap field codecs at once, for a describing file that registers a piece
// kind or the axes of a scripted move (the moving traps use the same axes).
#include "stage/traps/MoveSpaceField.h"
#include "stage/traps/TrapTypeField.h"

#pragma once
// The main program's windows share the controls' design font.
#include "controls/design_font.h"

using controls::UseDesignFont;

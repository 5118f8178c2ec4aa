#include "engine/Palette.h"

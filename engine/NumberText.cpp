#include "engine/NumberText.h"

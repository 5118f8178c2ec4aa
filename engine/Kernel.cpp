#include "engine/Kernel.h"

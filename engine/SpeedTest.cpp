#include "engine/SpeedTest.h"

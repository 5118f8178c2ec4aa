#include "engine/ParameterIntake.h"

#include "windows/RUParameters.h"

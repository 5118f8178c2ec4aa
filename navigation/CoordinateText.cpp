#include "navigation/CoordinateText.h"

#include "app/PERCENT.h"

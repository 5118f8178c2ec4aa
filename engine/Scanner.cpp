#include "engine/Scanner.h"

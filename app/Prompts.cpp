#include "app/Prompts.h"

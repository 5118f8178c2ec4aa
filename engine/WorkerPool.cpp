#include "engine/WorkerPool.h"

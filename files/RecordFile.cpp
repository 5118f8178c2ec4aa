#include "files/RecordFile.h"

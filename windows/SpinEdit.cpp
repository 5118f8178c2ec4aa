#include "windows/SpinEdit.h"

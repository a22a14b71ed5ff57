// A platform file that reaches into the system.
#include "Globals.h"

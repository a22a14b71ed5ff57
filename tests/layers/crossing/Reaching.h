#pragma once
// A system header that reaches into the program.
#include "app/runners/HeadlessRunner.h"

#pragma once

// Cooperative tasks: eager hosted coroutines (Task, TaskHandle, the waits),
// the hosts that resume them once a frame, and lazy caller-stepped
// generators.
#include "framework/Generator.h"
#include "framework/TaskCoroutine.h"
#include "framework/TaskHost.h"

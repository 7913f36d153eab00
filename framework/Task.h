#pragma once

// Cooperative tasks: eager hosted coroutines (Task, TaskHandle, the waits),
// the hosts that resume them once a frame, and lazy caller-stepped
// generators.
//
// GCC 12 destroys the captures of a capturing lambda twice when the lambda is
// built inside a co_await expression (`co_await Run([x] { ... })`): bind the
// lambda to a local first, or write the phases as loops in one task.
#include "framework/Generator.h"
#include "framework/TaskCoroutine.h"
#include "framework/TaskHost.h"

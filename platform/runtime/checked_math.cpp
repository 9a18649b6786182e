#include "platform/runtime/checked_math.h"

// Implementation in progress.

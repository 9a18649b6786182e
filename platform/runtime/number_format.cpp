#include "platform/runtime/number_format.h"

// Implementation in progress.

#include "platform/runtime/list_io.h"

// Implementation in progress.

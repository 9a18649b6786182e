#include "vektrum/graph/focus_refresh.h"

namespace vektrum {

void focus_refresh() {}

}  // namespace vektrum

#include "vektrum/parser/user_model.h"

#include "platform/runtime/program_exit.h"

// Placeholder until the expression parser lands.
namespace vektrum {
double user_model_value(double, const ParameterVector&) {
    platform::fatal_runtime_error("the user model is not available");
}
}  // namespace vektrum

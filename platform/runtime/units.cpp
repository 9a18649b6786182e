#include "platform/runtime/units.h"

// Placeholder until the unit table lands.
namespace platform {
std::filesystem::path resolve_name(std::string_view name) { return std::string(name); }
void close_all_units() {}
}  // namespace platform

#pragma once
// The font fallback chain: Arial first, then the faces that stand in for it.
namespace residra {

// Selects the first installed face of the chain at this pixel height, bold when asked.
void select_font(int height, bool bold = false);

}  // namespace residra

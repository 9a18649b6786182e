#pragma once
// The prompt font: Arial 43 pixels high, or the first face of the fallback chain that fits.
namespace vektrum {

void select_prompt_font();

}  // namespace vektrum

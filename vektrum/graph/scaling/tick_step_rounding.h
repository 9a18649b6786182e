#pragma once
// A tick step rounded to one significant digit, as the E7.1 form writes it.
namespace vektrum {

// The step written in E7.1 (to nearest, an exact tie to the even digit) and read back: the
// single-precision value nearest to the one-digit decimal. 1.825 gives 2, 2.5 gives 2, 0.96
// gives 1. A step that does not read back gives 0.
float round_tick_step(float step);

}  // namespace vektrum

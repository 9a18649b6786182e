#pragma once
// The steps a save needs done first: a picture (Step 1), the four axis marks (Step 2) and at
// least one data point (Step 3); and the values a save may write.
#include "tessara/bilingual.h"
#include "tessara/digitizing/pixel_to_value.h"

namespace tessara {

constexpr Bilingual kGoToStep1{"Vá para o \"Passo 1: Bitmap\"!", "Go to the \"Step 1: Bitmap\"!"};
constexpr Bilingual kGoToStep2{"Vá para o \"Passo 2: Eixos\"!", "Go to the \"Step 2: Axes\"!"};
constexpr Bilingual kGoToStep3{"Vá para o \"Passo 3: Pontos\"!", "Go to the \"Step 3: Points\"!"};

// A save refused because a value to be written is NaN or infinite (axis marks on one line, say),
// or 0 on a logarithmic axis.
constexpr Bilingual kValuesNotFinite{
    "Há valores que não podem ser calculados (NaN, infinito, ou 0 numa escala logarítmica): nada "
    "foi gravado. Confira as marcas e os valores dos eixos, por favor!",
    "There are values that cannot be computed (NaN, infinity, or 0 on a logarithmic scale): "
    "nothing was saved. Please check the marks and the values of the axes!"};

// The message of the first step still missing, or nullptr when the points can be saved.
const Bilingual* missing_step_message();

// True when, with this calibration, every data point has values a click could record; else
// false after the save's refusal, which names the first point that has not, as the value box
// would show it ("P 4: ( Infinity ; 0.500E+02)").
bool points_savable_or_warn(const AxisCalibration& calibration);

}  // namespace tessara

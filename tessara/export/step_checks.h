#pragma once
// The steps a save needs done first: a picture (Step 1), the four axis marks (Step 2) and at
// least one data point (Step 3).
#include "tessara/bilingual.h"

namespace tessara {

constexpr Bilingual kGoToStep1{"Vá para o \"Passo 1: Bitmap\"!", "Go to the \"Step 1: Bitmap\"!"};
constexpr Bilingual kGoToStep2{"Vá para o \"Passo 2: Eixos\"!", "Go to the \"Step 2: Axes\"!"};
constexpr Bilingual kGoToStep3{"Vá para o \"Passo 3: Pontos\"!", "Go to the \"Step 3: Points\"!"};

// A save refused because a value to be written is NaN or infinite (axis marks on one line, say).
constexpr Bilingual kValuesNotFinite{
    "Há valores que não podem ser calculados (NaN ou infinito): nada foi gravado. Confira as "
    "marcas e os valores dos eixos, por favor!",
    "There are values that cannot be computed (NaN or infinity): nothing was saved. Please check "
    "the marks and the values of the axes!"};

// The message of the first step still missing, or nullptr when the points can be saved.
const Bilingual* missing_step_message();

}  // namespace tessara

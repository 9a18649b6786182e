#pragma once
// The messages that tell the user which step comes next. Step 1, the guidance of Steps 2 and 3,
// Undo and Clear show the same texts, so they are kept in one place.
#include "tessara/bilingual.h"

namespace tessara {

constexpr Bilingual kGoToStep1{"Vá para o \"Passo 1: Bitmap\"!", "Go to the \"Step 1: Bitmap\"!"};
constexpr Bilingual kGoToStep2{"Vá para o \"Passo 2: Eixos\"!", "Go to the \"Step 2: Axes\"!"};
constexpr Bilingual kGoToStep3{"Vá para o \"Passo 3: Pontos\"!", "Go to the \"Step 3: Points\"!"};

// Before the first axis mark.
constexpr Bilingual kXminPrompt{
    "Clique OK. Depois...\n\nColoque o cursor sobre a marca de Xmin e clique o mouse!",
    "Click on OK. After...\n\nPut the cursor on the mark of Xmin and click the mouse!"};

// After axis marks 1, 2 and 3: the next one.
constexpr Bilingual kXmaxPrompt{
    "Clique OK. Se necessário faça o \"Ajustamento\" do ponto marcado. Depois...\n\n"
    "Coloque o cursor sobre a marca de Xmax e clique o mouse!",
    "Click on OK. If necessary make the \"Adjustment\" of the marked point. After...\n\n"
    "Put the cursor on the mark of Xmax and click the mouse!"};
constexpr Bilingual kYminPrompt{
    "Clique OK. Se necessário faça o \"Ajustamento\" do ponto marcado. Depois...\n\n"
    "Coloque o cursor sobre a marca de Ymin e clique o mouse!",
    "Click on OK. If necessary make the \"Adjustment\" of the marked point. After...\n\n"
    "Put the cursor on the mark of Ymin and click the mouse!"};
constexpr Bilingual kYmaxPrompt{
    "Clique OK. Se necessário faça o \"Ajustamento\" do ponto marcado. Depois...\n\n"
    "Coloque o cursor sobre a marca de Ymax e clique o mouse!",
    "Click on OK. If necessary make the \"Adjustment\" of the marked point. After...\n\n"
    "Put the cursor on the mark of Ymax and click the mouse!"};

// Once the four axis marks are placed.
constexpr Bilingual kPointsPrompt{
    "Clique OK. Se necessário faça o \"Ajustamento\" do ponto marcado. Depois...\n\n"
    "Coloque o cursor no centro de cada ponto e clique o mouse!",
    "Click on OK. If necessary make the \"Adjustment\" of the marked point. After...\n\n"
    "Put the cursor on the center of each point and click the mouse!"};

}  // namespace tessara

#pragma once
// The credit, contact, home page and mail of this project, in one place: the about text, the
// Help menu's home page item and its mail item use them.
#include "tessara/bilingual.h"

namespace tessara {

constexpr Bilingual kCreditLine{
    "   Pixtrel Graph Digitizer, um programa do projeto da suíte de gráficos",
    "   Pixtrel Graph Digitizer, a program of the graph suite project"};
constexpr Bilingual kContactLine{"   Contato: tessara@example.org",
                                 "   Contact: tessara@example.org"};
constexpr Bilingual kHomePageItem{"Página &Inicial", "&Home Page"};
// The home page is a document of the start folder.
constexpr const char* kHomePage = "Home.htm";
constexpr const char* kMailAddress = "mailto:tessara@example.org";

}  // namespace tessara

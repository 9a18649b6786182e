#pragma once
// The texts shown by the shell in both languages: tooltips and the about text.
#include <string>

#include "tessara/bilingual.h"
#include "tessara/shell/editions.h"

namespace tessara {

// The tooltip of command k (1..7) as the start-up writes it.
Bilingual start_up_tooltip(int k, Edition edition);
// The tooltip of command k after a language change: two leading blanks fewer (text 5 the same).
Bilingual changed_tooltip(int k, Edition edition);

// The about box's twelve lines, each ended by a line break.
const Bilingual& about_text();

// The single-instance warning, always English (the language is not read yet).
constexpr const char* kAlreadyRunning = "This software is already running!";
// A file that could not be written; its name follows.
constexpr Bilingual kCouldNotWrite{"Não foi possível gravar o arquivo:\n",
                                   "The file could not be written:\n"};
constexpr Bilingual kFolderFailure{"Falha obtendo o diretório!",
                                   "Failed to get current directory!"};

}  // namespace tessara

#pragma once
// REFAZ_TELA: the graphics window rebuilt from nothing: a new title, the whole window cleared,
// the toolbar band with its separators and icons and, once the four axis marks exist, the
// status boxes of the last mark. The bitmap, the frame lines and the mark dots are left to the
// caller, which draws what it needs of them afterwards.
#include <string>
#include <string_view>

namespace tessara {

// flag 0: "Bitmap"; any other: the file name of BITMAP_PATH.
void REFAZ_TELA(int flag);

// The window title for a flag and a bitmap path: the text after the last "\" or "/" (the file
// dialogs give either), cut to the 80 characters of the title field.
std::string rebuild_title(int flag, std::string_view bitmap_path);

}  // namespace tessara

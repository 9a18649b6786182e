#pragma once
// Tessara's dialog resource tables.
#include "platform/gui/dialogs.h"

namespace tessara {

constexpr int IDD_COLOR = 103;
constexpr int IDD_LANGUAGE = 104;
constexpr int IDD_BITMAP = 114;
constexpr int IDD_PIXEL = 108;

// Color (103): four colour radios, the group box.
constexpr int IDC_STANDARD = 1003;
constexpr int IDC_BLUE = 1004;
constexpr int IDC_RED = 1005;
constexpr int IDC_YELLOW = 1006;
constexpr int IDC_COLOR_GROUP = 1007;

// Language (104).
constexpr int IDC_PORTUGUESE = 1003;
constexpr int IDC_ENGLISH = 1004;
constexpr int IDC_LANGUAGE_GROUP = 1007;

// Bitmap (114): a new or an existing project.
constexpr int IDC_NEW_PROJECT = 1003;
constexpr int IDC_EXISTING_PROJECT = 1004;
constexpr int IDC_BITMAP_GROUP = 1007;


// Pixel (108): the four arrow buttons that move the last mark, the group box naming it.
constexpr int IDC_MOVE_RIGHT = 1013;
constexpr int IDC_MOVE_LEFT = 1014;
constexpr int IDC_MOVE_UP = 1015;
constexpr int IDC_MOVE_DOWN = 1016;
constexpr int IDC_PIXEL_GROUP = 1007;

// The arrow pictures beside them: 19 x 15 (right, left) and 15 x 19 (up, down).
constexpr const char* IDB_ARROW_RIGHT = "110";
constexpr const char* IDB_ARROW_LEFT = "111";
constexpr const char* IDB_ARROW_UP = "112";
constexpr const char* IDB_ARROW_DOWN = "113";

const platform::DialogResource& color_dialog();
const platform::DialogResource& language_dialog();
const platform::DialogResource& bitmap_dialog();
const platform::DialogResource& pixel_dialog();

void register_tessara_resources();

}  // namespace tessara

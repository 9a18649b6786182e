#pragma once
// Program texts on their way into Qt. The programs' texts are UTF-8; bytes that are not valid
// UTF-8 (a file written by another program, a degree sign written as byte 176) are read as
// Windows-1252, the code page those files were written in. Every text a program hands to the
// window (drawn text, titles, menus, message boxes, dialogs) goes through here.
#include <QString>
#include <string_view>

namespace platform::detail {

QString to_qstring(std::string_view text);

}  // namespace platform::detail

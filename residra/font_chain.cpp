#include "residra/font_chain.h"

#include <array>
#include <string>

#include "platform/gui/drawing.h"

namespace residra {

void select_font(int height, bool bold) {
    static constexpr std::array faces{"Arial", "times new roman", "courier new", "Tahoma",
                                      "CAC FUTURA CASUAL"};
    const std::string size = "h" + std::to_string(height) + (bold ? "e" : "");
    for (const char* face : faces) {
        if (platform::SETFONT("t'" + std::string(face) + "'" + size) >= 0) return;
    }
}

}  // namespace residra

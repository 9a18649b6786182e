/*
 * Builds one option string per face, each with the same height and bold suffix, and hands them in
 * order, Arial first, to platform::set_font_chain.
 */
#include "residra/font_chain.h"

#include <string>

#include "platform/gui/font_chain.h"

namespace residra {

void select_font(int height, bool bold) {
    // For example, height 14 and bold give "h14e", and height 16 without bold gives "h16".
    const std::string size = "h" + std::to_string(height) + (bold ? "e" : "");
    const std::string arial = "t'Arial'" + size;
    const std::string times = "t'times new roman'" + size;
    const std::string courier = "t'courier new'" + size;
    const std::string tahoma = "t'Tahoma'" + size;
    const std::string futura = "t'CAC FUTURA CASUAL'" + size;
    platform::set_font_chain({arial, times, courier, tahoma, futura});
}

}  // namespace residra

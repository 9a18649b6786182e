#pragma once
// The tick label texts: each tick written in a fixed exponent form, one field per label.
#include <string>

namespace vektrum {

// An exponent form Ew.d; every form used here fills its field exactly (w = d + 6).
struct ExponentForm {
    int width;
    int decimals;
};
constexpr ExponentForm kE8_2{8, 2};
constexpr ExponentForm kE10_4{10, 4};
constexpr ExponentForm kE11_5{11, 5};

// The x labels' form: two digits with the axes 1:1 option (the square box is narrow), four in
// the 640-pixel window, else five.
ExponentForm x_label_form();

// One label: the tick's field, as it reads back as a text item of 12 characters.
std::string tick_label(float tick, ExponentForm form);

// X_LABEL(1 .. X_TICK_COUNT) in the x form and Y_LABEL(1 .. Y_TICK_COUNT) in E11.5.
void make_tick_labels();

}  // namespace vektrum

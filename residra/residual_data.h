#pragma once
// RESIDUAL_DATA: the points of the residual file shown, shared by both renderers and filled
// anew at every drawing.
#include <string_view>

#include "platform/runtime/array1.h"

namespace residra {

constexpr int kMaxPoints = 500;

struct ResidualData {
    platform::Array1<float, kMaxPoints> X;  // x values, sorted ascending after sort_by_x
    platform::Array1<float, kMaxPoints> Y;  // residuals, moved with their x values
    int N = 0;
    bool more_than_capacity = false;  // the file held further records beyond kMaxPoints
};

extern ResidualData RESIDUAL_DATA;

// Reads the records of the open unit (x value, then residual, free-format) into `data` until
// the first record that cannot be read or the arrays are full.
void read_residuals(int unit, ResidualData& data);

// Orders the points by x, ascending and stable: points with equal x keep their file order.
void sort_by_x(ResidualData& data);

}  // namespace residra

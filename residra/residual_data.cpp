/*
 * Fills the shared RESIDUAL_DATA from an open unit into its 1-based arrays and orders it by x.
 */
#include "residra/residual_data.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "platform/runtime/list_io.h"

namespace residra {

ResidualData RESIDUAL_DATA;

void read_residuals(int unit, ResidualData& data) {
    data.N = 0;
    data.more_than_capacity = false;
    float x = 0.0f;
    float y = 0.0f;
    int status = 0;
    while (platform::read_list(unit, {&x, &y}, &status)) {
        // A record beyond the arrays is read only to learn that it is there.
        if (data.N == kMaxPoints) {
            data.more_than_capacity = true;
            return;
        }
        ++data.N;
        data.X(data.N) = x;
        data.Y(data.N) = y;
    }
}

void sort_by_x(ResidualData& data) {
    // Sorts 1-based indices rather than the pairs, so X and Y move together.
    std::array<int, kMaxPoints> order{};
    const auto first = order.begin();
    const auto last = first + data.N;
    std::iota(first, last, 1);
    std::stable_sort(first, last, [&](int a, int b) { return data.X(a) < data.X(b); });

    // A copy, since the loop overwrites the entries it reads from.
    const ResidualData unsorted = data;
    for (int i = 1; i <= data.N; ++i) {
        data.X(i) = unsorted.X(order[i - 1]);
        data.Y(i) = unsorted.Y(order[i - 1]);
    }
}

}  // namespace residra

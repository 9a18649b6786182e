#pragma once
// An array indexed from 1 with a fixed capacity, as the programs number their points and
// parameters. An index outside 1..N ends the program through the fatal run-time report
// instead of touching memory that is not the array's.
#include <array>
#include <cstddef>
#include <string>

#include "platform/runtime/program_exit.h"

namespace platform {

template <typename T, std::size_t N>
class Array1 {
public:
    static constexpr std::size_t capacity() { return N; }

    T& operator()(std::ptrdiff_t index) { return items_[checked(index)]; }
    const T& operator()(std::ptrdiff_t index) const { return items_[checked(index)]; }

    void fill(const T& value) { items_.fill(value); }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + N; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + N; }

    bool operator==(const Array1&) const = default;

private:
    static std::size_t checked(std::ptrdiff_t index) {
        if (index < 1 || static_cast<std::size_t>(index) > N)
            fatal_runtime_error("array index " + std::to_string(index) + " outside 1.." +
                                std::to_string(N));
        return static_cast<std::size_t>(index - 1);
    }
    std::array<T, N> items_{};
};

}  // namespace platform

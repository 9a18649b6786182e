#pragma once
// The curve builder's stand-in: the graph routine runs another routine in its place for as long
// as the stand-in lives, and the real builder is back when it goes, also when a failed assertion
// leaves the test early.
#include <fstream>
#include <utility>

#include "vektrum/curves/curve_builder.h"
#include "vektrum/graph/scaling/point_files.h"

namespace vektrum {

class CurveBuilderStandIn {
public:
    explicit CurveBuilderStandIn(CurveBuilderRoutine routine = leave_curve_files) {
        curve_builder_routine = std::move(routine);
    }
    ~CurveBuilderStandIn() { curve_builder_routine = BUILD_CURVE_FILES; }
    CurveBuilderStandIn(const CurveBuilderStandIn&) = delete;
    CurveBuilderStandIn& operator=(const CurveBuilderStandIn&) = delete;

    // Leaves the curve files as they are and writes only the completion marker.
    static void leave_curve_files() { std::ofstream("avs", std::ios::binary) << " 1\r\n"; }
};

}  // namespace vektrum

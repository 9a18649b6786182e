#include "vektrum/graph/scaling/curve_loading.h"

#include <cstdint>
#include <string_view>

#include "platform/runtime/units.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/scaling/dropped_lines.h"
#include "vektrum/graph/scaling/point_files.h"

namespace vektrum {

using platform::OpenMode;

namespace {

// The prediction file is open beside the confidence file of the same band.
constexpr int kPredictionFileUnit = 17;

struct BandFiles {
    std::string_view confidence;
    std::string_view prediction;
};

struct BandSlots {
    PointArray& xs;
    PointArray& ys;
    PointArray& prediction_ys;
    std::int32_t& count;
};

// The lines of each file of a band that gave no point, and whether the confidence file's
// reads ended the band.
struct BandDroppedLines {
    DroppedLines confidence;
    DroppedLines prediction;
    bool confidence_ended = false;
};

// One step of the band: the confidence line, then with data points the prediction line, whose
// x replaces the one just read. A failed read of either file ends the band there.
bool read_band_step(bool with_prediction, float& x, float& y, float& prediction_y,
                    BandDroppedLines& dropped) {
    if (!read_point_with_retries(kPointFileUnit, x, y, kCurveFileReading, &dropped.confidence)) {
        dropped.confidence_ended = true;
        return false;
    }
    if (!with_prediction) return true;
    float prediction_x = x;
    if (!read_point_with_retries(kPredictionFileUnit, prediction_x, prediction_y,
                                 kCurveFileReading, &dropped.prediction))
        return false;
    x = prediction_x;
    return true;
}

void load_band(std::int32_t flag, const BandFiles& files, const BandSlots& band) {
    if (flag != 1) {
        band.count = 0;
        return;
    }
    const bool with_prediction = GRAPH_SERIES.DATA_COUNT > 0;
    int status = 0;
    if (with_prediction) {
        // A prediction file that cannot be opened fails its first read and empties the band.
        int prediction_status = 0;
        platform::open_unit(kPredictionFileUnit, files.prediction, OpenMode::OpenOrCreate,
                            &prediction_status);
    }
    platform::open_unit(kPointFileUnit, files.confidence, OpenMode::OpenOrCreate, &status);
    if (status != 0) {
        band.count = -1;
        if (with_prediction) platform::close_unit(kPredictionFileUnit, &status);
        return;
    }
    std::int32_t count = 0;
    BandDroppedLines dropped;
    while (count < kMaxPoints &&
           read_band_step(with_prediction, band.xs(count + 1), band.ys(count + 1),
                          band.prediction_ys(count + 1), dropped))
        ++count;
    // The lines left in the file whose read ended the band are said, as are those past a 500th
    // point that find no 501st; where the confidence file ended it, the prediction lines left
    // find no confidence line and are said too.
    const std::string_view deciding_file = with_prediction ? files.prediction : files.confidence;
    float x = 0.0f, y = 0.0f, prediction_y = 0.0f;
    if (count == kMaxPoints && read_band_step(with_prediction, x, y, prediction_y, dropped)) {
        warn_too_many_points(deciding_file);
    } else {
        if (dropped.confidence_ended) note_lines_left(kPointFileUnit, dropped.confidence);
        if (with_prediction) note_lines_left(kPredictionFileUnit, dropped.prediction);
    }
    keep_dropped_lines(files.confidence, dropped.confidence);
    if (with_prediction) keep_dropped_lines(files.prediction, dropped.prediction);
    platform::close_unit(kPointFileUnit, &status);
    if (with_prediction) platform::close_unit(kPredictionFileUnit, &status);
    band.count = count;
}

}  // namespace

void load_curve_and_bands() {
    GraphSeries& s = GRAPH_SERIES;
    s.CURVE_COUNT =
        read_points_with_retries("GRAFIC3.DAT", s.CURVE_X, s.CURVE_Y, kCurveFileReading);
    load_band(GRAPH_OPTIONS.UPPER_BAND_FLAG, {"GRAF2SUP.DAT", "PREDICT_SUP.DAT"},
              {s.UPPER_X, s.UPPER_Y, s.UPPER_PRED_Y, s.UPPER_COUNT});
    load_band(GRAPH_OPTIONS.LOWER_BAND_FLAG, {"GRAF2INF.DAT", "PREDICT_INF.DAT"},
              {s.LOWER_X, s.LOWER_Y, s.LOWER_PRED_Y, s.LOWER_COUNT});
}

void load_error_bars_and_extra_curves() {
    GraphSeries& s = GRAPH_SERIES;
    read_error_bars(GRAPH_OPTIONS.ERROR_BAR_OPTION, s.DATA_COUNT, s.ERROR_BAR);
    if (s.DATA_COUNT != 0) return;
    s.EXTRA4_COUNT = read_extra_curve("graf_4.dat", s.EXTRA4_X, s.EXTRA4_Y);
    s.EXTRA5_COUNT = read_extra_curve("graf_5.dat", s.EXTRA5_X, s.EXTRA5_Y);
    s.EXTRA6_COUNT = read_extra_curve("graf_6.dat", s.EXTRA6_X, s.EXTRA6_Y);
}

}  // namespace vektrum

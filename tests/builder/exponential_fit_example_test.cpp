// The bundled example: the NIST StRD data set Misra1a fitted with model 58,
// y = A*(1 - exp(B*x)). Its curve must follow the certified model.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/builder/working_folder.h"
#include "vektrum/curves/curve_builder.h"

namespace builder_test {
namespace {

constexpr double kCertifiedB1 = 2.3894212918E+02;
constexpr double kCertifiedB2 = 5.5015643181E-04;

struct Point {
    double x;
    double y;
};

std::vector<Point> read_points(const std::string& bytes) {
    std::vector<Point> points;
    std::istringstream lines(bytes);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Point point{};
        fields >> point.x >> point.y;
        points.push_back(point);
    }
    return points;
}

TEST(ExponentialFitExample, CurveFollowsTheCertifiedModel) {
    WorkingFolder folder(fs::path(EXAMPLES_DIR) / "exponential-fit");
    // As the graph routine writes it for the data range: first and last data x, 41 points.
    folder.write("INIFIM.D", " 77.6 760.0\n 41\n");

    vektrum::BUILD_CURVE_FILES();

    const std::vector<Point> curve = read_points(folder.read("GRAFIC3.DAT"));
    const std::vector<Point> upper = read_points(folder.read("GRAF2SUP.DAT"));
    const std::vector<Point> lower = read_points(folder.read("GRAF2INF.DAT"));
    const std::vector<Point> upper_prediction = read_points(folder.read("Predict_sup.dat"));
    ASSERT_EQ(curve.size(), 41u);
    ASSERT_EQ(upper.size(), 41u);
    ASSERT_EQ(lower.size(), 41u);
    ASSERT_EQ(upper_prediction.size(), 41u);
    EXPECT_EQ(curve.front().x, 77.6);
    EXPECT_EQ(curve.back().x, 760.0);
    EXPECT_EQ(folder.read("AVS"), " 1\r\n");

    for (std::size_t i = 0; i < curve.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const double x = curve[i].x;
        const double certified = kCertifiedB1 * (1.0 - std::exp(-kCertifiedB2 * x));
        // Seven significant digits in the file (half a unit of the last is up to 5e-7 of the
        // value), and x itself rounded to seven.
        EXPECT_NEAR(curve[i].y, certified, 6e-7 * std::fabs(certified));
        // The bands enclose the curve: the confidence band within the prediction band.
        EXPECT_LT(lower[i].y, curve[i].y);
        EXPECT_GT(upper[i].y, curve[i].y);
        EXPECT_GT(upper_prediction[i].y, upper[i].y);
    }
}

}  // namespace
}  // namespace builder_test

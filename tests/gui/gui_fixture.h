#pragma once
// A running program that only idles, so that a test can call the platform's routines from the
// GUI thread (the test's own) or hand them to the program thread.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>

#include "platform/gui/gui.h"
#include "platform/testing/program_driver.h"

namespace gui_test {

class IdleProgram : public ::testing::Test {
protected:
    void start(platform::StartupHook hook = nullptr) {
        driver.start(std::move(hook), [this] {
            ready = true;
            for (;;) {
                std::function<void()> job;
                {
                    std::lock_guard lock(job_mutex);
                    job.swap(pending_job);
                }
                if (job) {
                    job();
                    ++jobs_done;
                }
                platform::SLEEPQQ(5);
            }
        });
        ASSERT_TRUE(driver.run_until([this] { return ready.load(); }));
    }
    void SetUp() override { start(); }

    // Runs the job in the program thread and processes events until it is done.
    bool on_program_thread(std::function<void()> job) {
        const int before = jobs_done;
        {
            std::lock_guard lock(job_mutex);
            pending_job = std::move(job);
        }
        return driver.run_until([&] { return jobs_done > before || driver.ended(); });
    }

    // A white canvas of this size.
    void white_canvas(int width = 200, int height = 150) {
        platform::windowconfig config;
        config.numxpixels = static_cast<std::int16_t>(width);
        config.numypixels = static_cast<std::int16_t>(height);
        config.numtextcols = config.numtextrows = config.numcolors = -1;
        config.fontsize = -1;
        platform::SETWINDOWCONFIG(config);
        platform::SETBKCOLORRGB(0xFFFFFF);
        platform::CLEARSCREEN(platform::GCLEARSCREEN);
    }

    static std::int32_t bgr_at(const QImage& image, int x, int y) {
        const QRgb rgb = image.pixel(x, y);
        return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
    }

    int count_pixels(std::int32_t bgr) const {
        const QImage image = driver.canvas();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (bgr_at(image, x, y) == bgr) ++n;
        return n;
    }

    // The program thread uses these until the driver has stopped it: they are declared before
    // the driver, so that they are destroyed after it.
    std::atomic<bool> ready{false};
    std::mutex job_mutex;
    std::function<void()> pending_job;
    std::atomic<int> jobs_done{0};
    platform::testing::ProgramDriver driver;
};

}  // namespace gui_test

#pragma once
// The drawing journal: every drawing primitive with its coordinates, colour, font and text, for
// assertions on what a program drew (pixel checks only for facts robust across font versions).
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/test_hooks.h"

namespace platform::testing {

using DrawingRecord = test_hooks::DrawingRecord;

// Records while it lives (one journal at a time).
class DrawingJournal {
public:
    DrawingJournal();
    ~DrawingJournal();
    DrawingJournal(const DrawingJournal&) = delete;
    DrawingJournal& operator=(const DrawingJournal&) = delete;

    std::vector<DrawingRecord> records() const;
    std::size_t size() const;
    // The records of one primitive ("OUTGTEXT", "LINETO", ...).
    std::vector<DrawingRecord> of(std::string_view primitive) const;
    // The texts drawn by OUTGTEXT, in order.
    std::vector<std::string> texts() const;
    void clear();

    struct Store;

private:
    std::shared_ptr<Store> store_;
};

}  // namespace platform::testing

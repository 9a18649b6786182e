/*
 * Records drawing primitives for tests: the constructor installs a hook callback that appends each
 * record to a shared Store under its mutex, the destructor clears the hook, and every reader
 * copies or filters the records under that same mutex.
 */
#include "platform/testing/drawing_journal.h"

namespace platform::testing {

struct DrawingJournal::Store {
    mutable std::mutex mutex;
    std::vector<DrawingRecord> records;
};

DrawingJournal::DrawingJournal() : store_(std::make_shared<Store>()) {
    std::shared_ptr<Store> store = store_;
    // The callback holds its own shared_ptr to the store, so the store stays valid for as long as
    // the hook keeps a copy of the callback, not only while the journal lives.
    test_hooks::set_drawing_journal([store](const DrawingRecord& record) {
        std::lock_guard lock(store->mutex);
        store->records.push_back(record);
    });
}

DrawingJournal::~DrawingJournal() {
    test_hooks::set_drawing_journal(nullptr);
}

// Returns a copy, so the caller reads it without holding the lock while drawing goes on.
std::vector<DrawingRecord> DrawingJournal::records() const {
    std::lock_guard lock(store_->mutex);
    return store_->records;
}

std::size_t DrawingJournal::size() const {
    std::lock_guard lock(store_->mutex);
    return store_->records.size();
}

std::vector<DrawingRecord> DrawingJournal::of(std::string_view primitive) const {
    std::lock_guard lock(store_->mutex);
    std::vector<DrawingRecord> found;
    for (const DrawingRecord& record : store_->records)
        if (record.primitive == primitive) found.push_back(record);
    return found;
}

std::vector<std::string> DrawingJournal::texts() const {
    std::vector<std::string> found;
    // Goes through of(), which takes the lock itself; texts() takes none, so the mutex is never
    // locked twice.
    for (const DrawingRecord& record : of("OUTGTEXT")) found.push_back(record.text);
    return found;
}

void DrawingJournal::clear() {
    std::lock_guard lock(store_->mutex);
    store_->records.clear();
}

}  // namespace platform::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ListLoader.h"

#include "core/CodeLookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Held by both the loader and the reading thread, so it outlives whichever goes first. The mutex
// guards finished and read while the thread may write them. taken and owner are used without it in
// the queued call, so waitFor() and the loader's end belong on the application's thread. The flags
// are not reset: one loader serves one reading.
struct ListLoader::State {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool taken = false;  // handed over by waitFor(): no late signal
    ListsRead read;
    QPointer<ListLoader> owner;
};

namespace {

bool holdsLists(const QString& folder) {
    // QDir::System lets broken links through, so they count as lists too.
    return !folder.isEmpty() && !QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::System).isEmpty();
}

ListsRead readAll(const QString& shared, const QString& fromServer, const QString& own) {
    ListsRead out;
    // The code table is read only when there is a list to check against it.
    const bool any = holdsLists(shared) || holdsLists(fromServer) || holdsLists(own);
    CodeLookup lookup;
    QString error;
    // Without the table no folder is read, and this is the one problem reported.
    if (any && !lookup.load(CodeLookup::defaultPath(), &error)) {
        out.problems << QStringLiteral("老師的練習沒有載入：%1").arg(error);
        return out;
    }
    // This order is the order of the lists in the result.
    for (const auto& [folder, mustExist] :
         {std::pair{shared, true}, std::pair{fromServer, false}, std::pair{own, false}}) {
        if (folder.isEmpty()) continue;
        teacher_list::FolderReading r = teacher_list::readFolder(folder, lookup, mustExist);
        out.lists += std::move(r.lists);
        out.problems += r.problems;
    }
    return out;
}

}  // namespace

ListLoader::ListLoader(QObject* parent) : QObject(parent), state_(std::make_shared<State>()) {
    state_->owner = this;
}

ListLoader::~ListLoader() = default;

void ListLoader::start(const QString& sharedFolder, const QString& ownFolder, const QString& serverFolder) {
    // The folders are copied, as the reading outlasts this call. readAll() takes the server's
    // folder before the learner's own, unlike start().
    start([sharedFolder, ownFolder, serverFolder] { return readAll(sharedFolder, serverFolder, ownFolder); });
}

void ListLoader::start(std::function<ListsRead()> reading) {
    // Detached: a thread held by a dead network folder must not hold the classroom's end too.
    std::thread([state = state_, reading = std::move(reading)] {
        // Read outside the lock, so waitFor() can time out meanwhile.
        ListsRead read = reading();
        {
            const std::lock_guard lock(state->mutex);
            state->read = std::move(read);
            state->finished = true;
        }
        state->done.notify_all();
        if (QCoreApplication* app = QCoreApplication::instance()) {
            // Posted to the application, not the loader, which may be gone by then; owner is null
            // in that case.
            QMetaObject::invokeMethod(app, [state] {
                if (state->taken || !state->owner) return;
                state->taken = true;
                emit state->owner->arrived(state->read);
            }, Qt::QueuedConnection);
        }
    }).detach();
}

std::optional<ListsRead> ListLoader::waitFor(int ms) {
    std::unique_lock lock(state_->mutex);
    if (!state_->done.wait_for(lock, std::chrono::milliseconds(ms), [this] { return state_->finished; }))
        return std::nullopt;
    // Stops a signal already queued. With a wait of 2000 ms, a reading done after 1500 is returned
    // here, one done after 5000 comes by arrived().
    state_->taken = true;
    return state_->read;
}
